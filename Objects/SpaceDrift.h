#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "tween/NodeTweens.h"

namespace mj {

// The pooled asteroids and coins enter at the right, beyond any screen, and drift left past the
// other side.
constexpr float DRIFT_START_X = 20;
constexpr float DRIFT_END_X = -20;

// Shows a pooled object at the right at height y, lists it as flying and drifts it left at the
// speed; at the far side it leaves the list and goes back through handBack. The tween belongs to
// the caller's visit, so the list it names must live as long.
template <class Item>
void DriftAcross(NodeTweens tweens, Item* item, std::vector<Item*>& flying, float y, float speed,
                 std::function<void(Item*)> handBack) {
    item->node->SetPosition({DRIFT_START_X, y, 0});
    item->node->SetActive(true);
    flying.push_back(item);
    tweens.MoveX(*item->node, DRIFT_END_X, speed)
        .SetSpeedBased()
        .SetEase(Ease::Linear)
        .OnComplete([item, &flying, handBack = std::move(handBack)] {
            handBack(item);
            flying.erase(std::remove(flying.begin(), flying.end(), item), flying.end());
        });
}

}  // namespace mj
