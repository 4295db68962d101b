/*
 * Sorts a copy of the items; screen items compare as equal whatever their sortingOrder, so only
 * the stable sort keeps them in submission order.
 */
#include "RenderQueue.h"

#include <algorithm>

namespace mj {

std::vector<RenderQueue::Item> RenderQueue::Sorted() const {
    std::vector<Item> sorted = items;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Item& a, const Item& b) {
        if (a.space != b.space) return a.space == RenderSpace::World;
        if (a.space == RenderSpace::Screen) return false;
        return a.sortingOrder < b.sortingOrder;
    });
    return sorted;
}

}  // namespace mj
