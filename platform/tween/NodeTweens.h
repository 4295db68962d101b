#pragma once

#include <vector>

#include "PathTween.h"
#include "TweenHandle.h"
#include "TweenScope.h"
#include "core/Math.h"

namespace mj {

class Node;
class SpriteRenderer;
class TweenManager;

// Shorthands for tweening nodes. Every tween made here has the node as its target, also Fade and
// Tint of a SpriteRenderer (its node), so manager.Kill(&node) stops all of them.
// Move* work in world units, LocalMove* in the parent's space. Rotations are z degrees.
// Given a scope, every tween made here also belongs to it.
class NodeTweens {
  public:
    explicit NodeTweens(TweenManager& manager, TweenScope* scope = nullptr)
        : _manager(manager), _scope(scope) {}

    TweenHandle Move(Node& node, Vec3 to, float duration);
    TweenHandle MoveX(Node& node, float to, float duration);
    TweenHandle MoveY(Node& node, float to, float duration);
    TweenHandle MoveZ(Node& node, float to, float duration);
    TweenHandle LocalMove(Node& node, Vec3 to, float duration);
    TweenHandle LocalMoveX(Node& node, float to, float duration);
    TweenHandle LocalMoveY(Node& node, float to, float duration);
    TweenHandle LocalMoveZ(Node& node, float to, float duration);
    // The shortest way round (350 to 10 turns +20), unless relative: then it turns by exactly that much.
    TweenHandle Rotate(Node& node, float degrees, float duration);
    TweenHandle LocalRotate(Node& node, float degrees, float duration);
    TweenHandle Scale(Node& node, float uniform, float duration);
    TweenHandle Scale(Node& node, Vec3 to, float duration);
    TweenHandle ScaleX(Node& node, float to, float duration);
    TweenHandle ScaleY(Node& node, float to, float duration);
    TweenHandle Fade(SpriteRenderer& renderer, float alpha, float duration);
    TweenHandle Tint(SpriteRenderer& renderer, Color to, float duration);
    // Starts at the node's position; local waypoints are in the parent's space.
    TweenHandle Path(Node& node, std::vector<Vec3> waypoints, float duration,
                     PathType type = PathType::CatmullRom, PathMode mode = PathMode::TopDown2D,
                     int resolution = 10, bool local = true);

  private:
    TweenHandle Axis(Node& node, int axis, bool local, float to, float duration);
    TweenHandle Turn(Node& node, bool local, float degrees, float duration);
    TweenHandle Keep(const TweenHandle& handle) const { return _scope ? _scope->Add(handle) : handle; }

    TweenManager& _manager;
    TweenScope* _scope;
};

}  // namespace mj
