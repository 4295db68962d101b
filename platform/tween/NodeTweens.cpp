/*
 * Builds tweens that read and write one property of a node or sprite renderer. Moves, scales and
 * colours go to the manager's To with a getter, a setter, an end value and a duration, while turns
 * and paths build their own tween object and hand it to Add. The handle then passes through Keep,
 * which also registers it with the scope if there is one. The tweens hold references, so the node
 * or renderer must stay alive while its tween can still run.
 */
#include "NodeTweens.h"

#include "AngleTween.h"
#include "TweenManager.h"
#include "core/Node.h"
#include "core/SpriteRenderer.h"

namespace mj {
namespace {

// Returns a reference so Axis can both read and overwrite the component; an axis other than 0 or 1
// means z.
float& AxisOf(Vec3& v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

}  // namespace

TweenHandle NodeTweens::Move(Node& node, Vec3 to, float duration) {
    return Keep(_manager.To<Vec3>(
        &node, [&node] { return node.Position(); }, [&node](Vec3 p) { node.SetPosition(p); }, to, duration));
}

TweenHandle NodeTweens::LocalMove(Node& node, Vec3 to, float duration) {
    return Keep(_manager.To<Vec3>(
        &node, [&node] { return node.LocalPosition(); }, [&node](Vec3 p) { node.SetLocalPosition(p); }, to,
        duration));
}

// The setter reads the whole position again and replaces one component, so tweens on x and y of
// the same node can run together without undoing each other.
TweenHandle NodeTweens::Axis(Node& node, int axis, bool local, float to, float duration) {
    auto get = [&node, axis, local] {
        Vec3 p = local ? node.LocalPosition() : node.Position();
        return AxisOf(p, axis);
    };
    auto set = [&node, axis, local](float v) {
        Vec3 p = local ? node.LocalPosition() : node.Position();
        AxisOf(p, axis) = v;
        local ? node.SetLocalPosition(p) : node.SetPosition(p);
    };
    return Keep(_manager.To<float>(&node, get, set, to, duration));
}

TweenHandle NodeTweens::MoveX(Node& node, float to, float duration) {
    return Axis(node, 0, false, to, duration);
}
TweenHandle NodeTweens::MoveY(Node& node, float to, float duration) {
    return Axis(node, 1, false, to, duration);
}
TweenHandle NodeTweens::MoveZ(Node& node, float to, float duration) {
    return Axis(node, 2, false, to, duration);
}
TweenHandle NodeTweens::LocalMoveX(Node& node, float to, float duration) {
    return Axis(node, 0, true, to, duration);
}
TweenHandle NodeTweens::LocalMoveY(Node& node, float to, float duration) {
    return Axis(node, 1, true, to, duration);
}
TweenHandle NodeTweens::LocalMoveZ(Node& node, float to, float duration) {
    return Axis(node, 2, true, to, duration);
}

// Uses AngleTween rather than a plain float tween: unless relative, going from 350 to 10 ends at
// 370 instead of spinning back 340 degrees.
TweenHandle NodeTweens::Turn(Node& node, bool local, float degrees, float duration) {
    auto get = [&node, local] { return (local ? node.LocalRotation() : node.Rotation()).z; };
    auto set = [&node, local](float z) {
        Vec3 r = local ? node.LocalRotation() : node.Rotation();
        r.z = z;
        local ? node.SetLocalRotation(r) : node.SetRotation(r);
    };
    auto tween = std::make_unique<AngleTween>(get, set, degrees, duration);
    // Add receives only the finished tween, so the target is set here; without it, killing by node
    // would miss the turn.
    tween->SetTarget(&node);
    return Keep(_manager.Add(std::move(tween)));
}

TweenHandle NodeTweens::Rotate(Node& node, float degrees, float duration) {
    return Turn(node, false, degrees, duration);
}

TweenHandle NodeTweens::LocalRotate(Node& node, float degrees, float duration) {
    return Turn(node, true, degrees, duration);
}

TweenHandle NodeTweens::Scale(Node& node, float uniform, float duration) {
    return Scale(node, Vec3{uniform, uniform, uniform}, duration);
}

TweenHandle NodeTweens::Scale(Node& node, Vec3 to, float duration) {
    return Keep(_manager.To<Vec3>(
        &node, [&node] { return node.LocalScale(); }, [&node](Vec3 s) { node.SetLocalScale(s); }, to,
        duration));
}

// The other two components are read at write time, so ScaleX and ScaleY can overlap on one node.
TweenHandle NodeTweens::ScaleX(Node& node, float to, float duration) {
    auto get = [&node] { return node.LocalScale().x; };
    auto set = [&node](float x) {
        Vec3 s = node.LocalScale();
        node.SetLocalScale({x, s.y, s.z});
    };
    return Keep(_manager.To<float>(&node, get, set, to, duration));
}

TweenHandle NodeTweens::ScaleY(Node& node, float to, float duration) {
    auto get = [&node] { return node.LocalScale().y; };
    auto set = [&node](float y) {
        Vec3 s = node.LocalScale();
        node.SetLocalScale({s.x, y, s.z});
    };
    return Keep(_manager.To<float>(&node, get, set, to, duration));
}

// Touches alpha alone, leaving the other channels as they are. The target is the node the renderer
// reports at the time of this call.
TweenHandle NodeTweens::Fade(SpriteRenderer& renderer, float alpha, float duration) {
    return Keep(_manager.To<float>(
        renderer.GetNode(), [&renderer] { return renderer.color.a; },
        [&renderer](float a) { renderer.color.a = a; }, alpha, duration));
}

// Writes the whole colour including alpha, so a Fade running on the same renderer competes with it
// for alpha.
TweenHandle NodeTweens::Tint(SpriteRenderer& renderer, Color to, float duration) {
    return Keep(_manager.To<Color>(
        renderer.GetNode(), [&renderer] { return renderer.color; },
        [&renderer](Color c) { renderer.color = c; }, to, duration));
}

// PathTween makes the node its own target, so none is set here.
TweenHandle NodeTweens::Path(Node& node, std::vector<Vec3> waypoints, float duration, PathType type,
                             PathMode mode, int resolution, bool local) {
    return Keep(_manager.Add(
        std::make_unique<PathTween>(node, std::move(waypoints), duration, type, mode, resolution, local)));
}

}  // namespace mj
