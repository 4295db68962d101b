#pragma once

#include <vector>

#include "core/Math.h"
#include "scenes/command_post/CommandPostElement.h"
#include "scenes/command_post/SpacePath.h"
#include "shell/GameController.h"

namespace mj {

class ParticleEmitter;
class SpriteRenderer;

// The command post: the child joins the dots from left to right with a line drawn by the finger.
// The dot reached last and the dot to reach next pulse under bobbing arrows; after the last dot
// the arrows fade and the cosmodrome follows a second later.
class CommandPostController : public GameController {
  public:
    static constexpr float MIN_X_POSITION = -2.2f;
    static constexpr float MAX_X_POSITION = 2.2f;
    static constexpr float MIN_Y_POSITION = -2.9f;
    static constexpr float MAX_Y_POSITION = 2.9f;
    static constexpr float MIN_DISTANCE_TO_ATTACH = 0.35f;
    static constexpr float X_RANGE = 4.4f;
    static constexpr float DOT_SCALE_TIME = 0.8f;
    static constexpr float CURRENT_DOT_SCALE = 1.5f;
    static constexpr float TARGET_DOT_SCALE = 2.0f;
    static constexpr float ARROW_BOB_Y = 1.0f;
    static constexpr float ARROW_BOB_TIME = 0.75f;
    static constexpr float ARROW_FADE_TIME = 0.5f;
    static constexpr float NEXT_STATE_DELAY = 1.0f;
    static constexpr float NARROW_SCALE = 1.5f;
    static constexpr float NARROW_PLANET_X = 6.59f;
    // The free end is drawn this far above the finger, so the finger never hides it.
    static constexpr float FREE_END_LIFT = 1.0f;

    explicit CommandPostController(const JourneyStep& step);

    void Prepare() override;
    void Update() override;
    void Dispose() override;
    void OnTouch(Node* node, Vec3 position, Vec3 delta) override;
    void OnTouchEnd(Vec3 position, Vec3 delta) override;
    void OnScreenResize() override;

    bool isAllConnected = false;

    // For tests and the autoplay bot.
    const std::vector<CommandPostElement>& Dots() const { return _dotList; }
    int NextDotId() const { return _nextDotId; }
    const SpacePath& Path() const { return _path; }
    bool IsDrawing() const { return _isPointerEnter; }

  protected:
    void IdleHelper() override;

  private:
    struct Placement {
        Node* node;
        Vec3 position;
        Vec3 scale;
    };

    void LayOutDots();
    void FitPlanets();
    void SelectNextDot();
    void DotsConnected();
    void UnStickDot();
    void ArrowAnimation(SpriteRenderer& arrow);
    void HideArrows();
    void SettleDot(CommandPostElement& dot);
    void Pulse(CommandPostElement& dot, float scale);
    static void PlaceArrow(SpriteRenderer& arrow, const CommandPostElement& dot);

    Node* _screen;
    SpacePath _path;
    std::vector<CommandPostElement> _dotList;
    int _nextDotId = 0;
    bool _isPointerEnter = false;
    SpriteRenderer* _firstArrow;
    SpriteRenderer* _secondArrow;
    // The course has reached the Moon: stars burst from it.
    ParticleEmitter* _celebration;
    // How the content placed what narrow screens move, and the arrows' resting height.
    std::vector<Placement> _authored;
    float _firstArrowY = 0, _secondArrowY = 0;
};

}  // namespace mj
