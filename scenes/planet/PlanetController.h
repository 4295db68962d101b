#pragma once

#include <memory>

#include "Objects/StarField.h"
#include "shell/GameController.h"
#include "tween/TweenHandle.h"

namespace mj {

class Animator;
class ParticleEmitter;
class PlanetAnimationEvents;

// The landing: the astronaut waves from the lunar surface; a touch makes it walk to its spot with
// the flag and plant it. Then a cheer, and a moment later the Moon and suit colours move on and the
// journey starts again at the menu.
class PlanetController : public GameController {
  public:
    static constexpr float ASTRONAUT_WALK_TIME = 2.0f;
    static constexpr float FLAG_SOUND_DELAY = 0.5f;
    static constexpr float MENU_DELAY = 2.5f;
    static constexpr Vec3 FLAG_POSITION{3.66f, -1.07f, 0};

    explicit PlanetController(const JourneyStep& step);
    ~PlanetController() override;

    void Prepare() override;
    void Show() override;
    void Update() override;
    void OnTouch(Node* node, Vec3 position, Vec3 delta) override;
    void Dispose() override;
    void OnScreenResize() override;

    // The side figure's planting has ended, with the flag in the ground.
    void OnAnimationFinishEvent();

    Node& AstronautFace() const { return *_astronautFace; }
    Node& AstronautProfile() const { return *_astronautProfile; }
    Node& Flag() const { return *_flag; }
    Node& Fingers() const { return *_astronautProfileFingers; }
    Vec3 AstronautDefaultPosition() const { return _astronautDefaultPosition; }
    bool IsOnTouchLocked() const { return _isOnTouchLocked; }

  protected:
    void IdleHelper() override;

  private:
    void Arrive();
    bool IsAstronaut(const Node* node) const;
    void PutFlagInHand();

    std::unique_ptr<StarField> _stars;
    Node* _moonSurface = nullptr;
    Node* _astronautFace = nullptr;
    Node* _astronautProfile = nullptr;
    Node* _astronautProfileFingers = nullptr;
    Node* _flag = nullptr;
    Animator* _animator = nullptr;
    Animator* _astronautFaceAnimator = nullptr;
    ParticleEmitter* _celebration = nullptr;
    std::unique_ptr<PlanetAnimationEvents> _events;
    Vec3 _flagPosition = FLAG_POSITION;
    Vec3 _astronautDefaultPosition{};
    Vec3 _flagDefaultPosition{};
    Vec3 _flagDefaultRotation{};
    Vec3 _flagDefaultScale{1, 1, 1};
    bool _isOnTouchLocked = true;
    bool _isFlagPlanted = false;
    TweenHandle _flagTimer;
};

}  // namespace mj
