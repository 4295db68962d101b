/*
 * Finds the node under a touch and tracks which colliders overlap. HitTest and Step each gather
 * the active colliders afresh. Step compares the current overlaps with the pairs kept in _touching
 * from the step before, then calls exit handlers and after them enter handlers.
 */
#include "Physics2D.h"

#include <deque>

#include "core/Node.h"
#include "core/Scene.h"
#include "core/SpriteRenderer.h"

namespace mj {

namespace {

// The sorting order of the sprite on the node, else of the closest one below it.
int DrawOrder(const Node& node) {
    // The queue makes the search go level by level; going depth first could return a deep sprite
    // under the first child before a nearer one under the second.
    std::deque<const Node*> queue{&node};
    while (!queue.empty()) {
        const Node* n = queue.front();
        queue.pop_front();
        if (auto* sr = n->GetComponent<SpriteRenderer>()) return sr->sortingOrder;
        for (const auto& child : n->Children()) queue.push_back(child.get());
    }
    return 0;
}

}  // namespace

bool Physics2D::Overlap(const Collider& a, const Collider& b) {
    // Only the axis-aligned boxes are compared, so rotated shapes can count as overlapping before
    // their edges meet. HitTest uses the exact Contains instead.
    return a.WorldBounds().Overlaps(b.WorldBounds());
}

bool Physics2D::Live(const Collider& c) {
    return c.enabled && c.GetNode()->ActiveInHierarchy();
}

std::vector<Collider*> Physics2D::ActiveColliders() const {
    std::vector<Collider*> out;
    _scene.Root().Visit([&](Node& n) {
        if (!n.ActiveSelf()) return false;
        for (const auto& c : n.Components())
            if (auto* col = dynamic_cast<Collider*>(c.get()); col && col->enabled) out.push_back(col);
        return true;
    });
    return out;
}

Node* Physics2D::HitTest(Vec2 worldPoint) const {
    Node* best = nullptr;
    int bestOrder = 0;
    for (Collider* c : ActiveColliders()) {
        Node* n = c->GetNode();
        if (n->layer == IGNORE_TOUCH_LAYER || !c->Contains(worldPoint)) continue;
        int order = DrawOrder(*n);
        // With >= a later collider wins a tie: orders 0, 5, 5 pick the third.
        if (!best || order >= bestOrder) {
            best = n;
            bestOrder = order;
        }
    }
    return best;
}

bool Physics2D::Touching(const Collider* a, const Collider* b) const {
    for (const Pair& p : _touching)
        if ((p.first == a && p.second == b) || (p.first == b && p.second == a)) return true;
    return false;
}

void Physics2D::Step() {
    std::vector<Collider*> colliders = ActiveColliders();
    std::vector<Pair> now, started;
    for (size_t i = 0; i < colliders.size(); ++i) {
        // Starting at i + 1 looks at each pair once and never pairs a collider with itself; four
        // colliders give six pairs.
        for (size_t j = i + 1; j < colliders.size(); ++j) {
            Collider* a = colliders[i];
            Collider* b = colliders[j];
            if (!(a->isTrigger || b->isTrigger) || !Overlap(*a, *b)) continue;
            (Touching(a, b) ? now : started).push_back({a, b});
        }
    }
    std::vector<Pair> ended;
    // A pair may come back with its two sides swapped, so both orders count as the same. Colliders
    // that are no longer active are absent from the new list, so their pairs end here.
    for (const Pair& p : _touching) {
        bool still = false;
        for (const Pair& q : now)
            still = still || (q.first == p.first && q.second == p.second) ||
                    (q.first == p.second && q.second == p.first);
        if (!still) ended.push_back(p);
    }
    // Pairs that have just started are not in this list yet; Enter adds them once it finds both
    // sides live.
    _touching = std::move(now);

    // Handlers run last, on the lists made above, so they may switch nodes off freely.
    for (const Pair& p : ended) {
        p.first->onTriggerExit.Invoke(*p.second->GetNode());
        p.second->onTriggerExit.Invoke(*p.first->GetNode());
    }
    for (const Pair& p : started) Enter(p);
}

void Physics2D::Enter(const Pair& pair) {
    // A handler earlier in this step may have switched one of them off; that overlap never began.
    if (!Live(*pair.first) || !Live(*pair.second)) return;
    // Recorded before the handlers run, so if one of them switches a collider off, the next step
    // still knows the pair and sends the exit.
    _touching.push_back(pair);
    pair.first->onTriggerEnter.Invoke(*pair.second->GetNode());
    if (Live(*pair.second)) pair.second->onTriggerEnter.Invoke(*pair.first->GetNode());
}

}  // namespace mj
