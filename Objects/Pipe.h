#pragma once

#include <functional>
#include <optional>

#include "Objects/PipeType.h"
#include "Objects/Tank.h"
#include "core/Math.h"
#include "tween/TweenHandle.h"
#include "tween/TweenScope.h"

namespace mj {

class BoxCollider;
class Node;
class SoundManager;
class SpriteRenderer;

// One fuel hose: it waits on its holder, travels to its place and fills its tank with a small
// circle that runs three times up the hose. Which hose moves when belongs to the scene.
class Pipe {
  public:
    static constexpr float TANK_FILL_ANIMATION_TIME = 1.75f;

    // sound: where the fill is heard; none plays silently.
    Pipe(Node& hose, PipeType pipeType, Node& pipeHolder, Tank tank, SoundManager* sound = nullptr);
    Pipe(Node& hose, PipeType pipeType, Node& pipeHolder, SoundManager* sound = nullptr);
    ~Pipe();
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    void SetTank(Tank value) { tank = value; }
    void LaunchPipeAnimation(std::function<void()> action, float elementResetSpeed);
    // Needs the tank; without one there is nothing to fill and the callback runs at once.
    void LaunchTankFillAnimation(std::function<void()> action);
    bool IsFilling() const { return _fill.IsActive(); }
    bool IsLaunching() const { return _launch.IsActive(); }

    Node* const node;
    BoxCollider* const collider;
    const PipeType pipeType;
    Node* const pipeHolder;
    const Vec3 defaultPosition;
    bool isConnected = false;
    bool canDrag = false;
    std::optional<Tank> tank;

  private:
    void EndFill(std::function<void()>& action);

    SoundManager* const _sound;
    SpriteRenderer* const _circle;
    SpriteRenderer* const _pipe;
    Vec3 _circleStart{};
    TweenHandle _launch, _fill, _scaler;
    TweenScope _scope;
};

}  // namespace mj
