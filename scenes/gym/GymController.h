#pragma once

#include "shell/GameController.h"

namespace mj {

class Animator;
class GymPage;
class SoundManager;

// The gym: every tap speeds the runner up and adds to the distance; the speed ebbs between taps
// and the footsteps sink in pitch. At the distance goal the dressing room follows.
class GymController : public GameController {
  public:
    static constexpr float MIN_SPEED = 0.5f;
    static constexpr float MAX_SPEED = 4.0f;
    static constexpr float MAX_DISTANCE = 170.0f;
    static constexpr float TAP_SPEED = 1.5f;
    static constexpr float TAP_PITCH = 1.5f;
    static constexpr float GOAL_PITCH = 1.4f;
    static constexpr float PITCH_STEP = 0.001f;  // per frame
    static constexpr float NEXT_STATE_DELAY = 1.0f;
    // World units the track streams past per second for each unit of the runner's speed.
    static constexpr float TRACK_SPEED = 1.6f;

    explicit GymController(const JourneyStep& step);

    void Show() override;
    void Update() override;
    void Dispose() override;
    void OnScreenResize() override;

    void OnTap();
    void AddAnimationSpeed();

    // For tests and the autoplay bot.
    float CurrentSpeed() const { return _currentSpeed; }
    float CurrentDistance() const { return _currentDistance; }
    bool IsRunning() const { return _isRunning; }
    bool IsFinished() const { return _isFinished; }
    bool IsTouchAvailable() const { return _isTouchAvailable; }
    Animator& RunnerAnimator() const { return *_animator; }
    // The spacing of the track's tiles: the strip wraps by it.
    float TileSpacing() const { return _tileSpacing; }

  protected:
    void IdleHelper() override;

  private:
    void DressAstronaut();
    void Finish();
    void StreamTrack();

    Node* _astronaut = nullptr;
    Animator* _animator = nullptr;
    GymPage* _page = nullptr;
    Node* _track = nullptr;
    Node* _strip = nullptr;
    float _tileSpacing = 0;
    float _currentSpeed = MIN_SPEED;
    bool _isRunning = false;
    bool _isFinished = false;
    bool _isTouchAvailable = false;
    float _currentDistance = 0;
};

}  // namespace mj
