/*
 * Moves a fuel hose from its holder to its scene position and plays the fill of its tank. The
 * constructor records the hose's place before parking it at the holder, and the launch tween later
 * brings it back there. A fill shows the tank's dot and sends a pulsing circle along a path
 * mirrored for the right side; its completion puts everything back and then calls the caller's
 * action. Both animations belong to the pipe's scope, and the destructor restores the circle if a
 * fill is still active.
 */
#include "Pipe.h"

#include <array>
#include <vector>

#include "content/Require.h"
#include "core/Node.h"
#include "core/Services.h"
#include "core/SpriteRenderer.h"
#include "physics/BoxCollider.h"
#include "shell/SoundManager.h"
#include "tween/NodeTweens.h"
#include "tween/TweenManager.h"

namespace mj {

namespace {

constexpr int FILL_PASSES = 3;
constexpr int FILL_RESOLUTION = 10;
constexpr float CIRCLE_PULSE_SCALE = 0.5f;
constexpr float CIRCLE_PULSE_TIME = 0.45f;

// Up the left hose in the hose sprite's own space; the last point bends over towards the rocket.
constexpr std::array<Vec2, 7> LEFT_FILL_PATH{{{-1.15f, 2.69f},
                                              {-0.877f, 5.589f},
                                              {-0.891f, 6.365f},
                                              {-1.285f, 7.251f},
                                              {-1.254f, 7.531f},
                                              {-0.871f, 7.65f},
                                              {0.47f, 7.68f}}};

std::vector<Vec3> FillPath(PipeType type) {
    // The right hose reuses the left path with x negated: the first point (-1.15, 2.69) becomes
    // (1.15, 2.69).
    float side = type == PipeType::PipeLeft ? 1.0f : -1.0f;
    std::vector<Vec3> path;
    path.reserve(LEFT_FILL_PATH.size());
    for (Vec2 p : LEFT_FILL_PATH) path.push_back({p.x * side, p.y, 0});
    return path;
}

}  // namespace

Pipe::Pipe(Node& hose, PipeType type, Node& holder, Tank withTank, SoundManager* sound)
    : Pipe(hose, type, holder, sound) {
    tank = withTank;
}

Pipe::Pipe(Node& hose, PipeType type, Node& holder, SoundManager* sound)
    : node(&hose),
      collider(&RequireComponent<BoxCollider>(hose)),
      pipeType(type),
      pipeHolder(&holder),
      defaultPosition(hose.Position()),
      _sound(sound),
      _circle(&Require<SpriteRenderer>(hose, "PipeSprite/Circle")),
      _pipe(&Require<SpriteRenderer>(hose, "PipeSprite")) {
    // defaultPosition was already read in the initializer list; moving the hose any earlier would
    // record the holder's position as its destination.
    node->SetPosition(pipeHolder->Position());
    node->SetActive(true);
}

// A fill cut short (the scene left mid-way) must not leave the circle half way up the hose,
// where the next fill would take it for its start.
Pipe::~Pipe() {
    // The handles are still usable here, since members are destroyed only after this body has run.
    if (!IsFilling()) return;
    _circle->GetNode()->SetLocalPosition(_circleStart);
    _circle->GetNode()->SetActive(false);
    if (tank) tank->fuelDot->SetActive(false);
}

void Pipe::LaunchPipeAnimation(std::function<void()> action, float elementResetSpeed) {
    // With a speed-based tween the third argument is units per second, not a duration: 10 units at
    // speed 5 take 2 seconds.
    _launch = NodeTweens(*Platform().tweens, &_scope)
                  .Move(*node, defaultPosition, elementResetSpeed)
                  .SetSpeedBased()
                  .OnComplete([action = std::move(action)] {
                      if (action) action();
                  });
}

void Pipe::LaunchTankFillAnimation(std::function<void()> action) {
    if (!tank) {
        if (action) action();
        return;
    }
    if (_sound) _sound->PlaySFX(SFXType::FillFuel);
    int order = _pipe->sortingOrder;
    // Dot and circle go one order below the hose sprite, so with the hose at 5 both are drawn at
    // 4, behind it.
    tank->SetFuelDotOrder(order - 1);
    tank->fuelDot->SetActive(true);
    _circle->sortingOrder = order - 1;
    Node& circle = *_circle->GetNode();
    // Remembered before the path tween moves the circle; EndFill and the destructor both put it
    // back here.
    _circleStart = circle.LocalPosition();
    circle.SetActive(true);
    NodeTweens tweens(*Platform().tweens, &_scope);
    // The pulse repeats without end, so it has to be killed by EndFill once the path is done.
    _scaler = tweens.Scale(circle, CIRCLE_PULSE_SCALE, CIRCLE_PULSE_TIME).SetLoops(-1, LoopType::Yoyo);
    _fill = tweens
                .Path(circle, FillPath(pipeType), TANK_FILL_ANIMATION_TIME, PathType::CatmullRom,
                      PathMode::Full3D, FILL_RESOLUTION, true)
                .SetEase(Ease::Linear)
                .SetLoops(FILL_PASSES, LoopType::Restart)
                .OnComplete([this, action = std::move(action)]() mutable { EndFill(action); });
}

void Pipe::EndFill(std::function<void()>& action) {
    Node& circle = *_circle->GetNode();
    // The circle and the dot are reset before the action runs, so the action already finds the
    // hose at rest.
    circle.SetLocalPosition(_circleStart);
    circle.SetActive(false);
    tank->fuelDot->SetActive(false);
    _scaler.Kill();
    if (action) action();
    if (_sound) _sound->StopSFX();
}

}  // namespace mj
