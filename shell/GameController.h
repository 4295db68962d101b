#pragma once

#include <memory>
#include <string>

#include "content/ContentError.h"
#include "core/Event.h"
#include "core/Math.h"
#include "shell/IController.h"
#include "shell/IState.h"
#include "shell/IUiElement.h"
#include "tween/VisitScope.h"

namespace mj {

class Camera;
class Node;
class SoundManager;

// Base of every scene controller: its scene node under "States", the Moon tint and rocket variant
// from the profile, the background fitted to narrow screens and the idle timer that asks for hints.
class GameController : public IController {
  public:
    static constexpr float STAR_FLASH_TIME = 0.4f;
    static constexpr float ASTEROID_SPAWN_TIME = 2.5f;
    static constexpr float IDLE_TIME = 3.0f;
    static constexpr float STICK_Y_OFFSET = 2.0f;

    // step: the stop's journey row, with the scene's node under "States" and the controller's name.
    // switchesShip: show only the profile's rocket under "Ship" (not in the menu and the hangar).
    explicit GameController(const JourneyStep& step, bool switchesShip = true);
    ~GameController() override;

    void Update() override {}
    void Idle() override;
    void UnlockTimer() override;
    void LockTimer() override { _isTimerLocked = true; }
    void Prepare() override;
    void Show() override {}
    void Dispose() override;
    void OnDragging(Vec2, Vec3) override {}
    void OnTouch(Node*, Vec3, Vec3) override {}
    void OnTouchEnd(Vec3, Vec3) override {}
    bool InputComponentState() const override { return inputComponentState; }
    void OnScreenResize() override;
    const char* Name() const override { return _step.controller; }

    void ResetIdleTimer();
    // How far above the pointer a held thing hangs: the lift for a finger, none for a mouse.
    static float FingerLift(float lift);
    void ResizeSpriteToScreen(Node& background, bool isMoon);
    // Gives a node the background's fit (scaled and moved up on narrow screens), so what is drawn
    // over the background stays on it on every screen.
    void FitLikeBackground(Node& node) const;
    Node& StateNode() const { return *_state; }
    bool IsTimerLocked() const { return _isTimerLocked; }
    // Whether the state controller still drives this controller; a scene that is being left
    // must not switch the game any more.
    bool IsCurrent() const;
    // Ends this scene by switching to the given stop, unless another switch has already made a
    // different controller current (a delayed call firing after the home button, say).
    bool SwitchScene(JourneyStop stop);
    // The same, to the stop the journey plays after this one.
    bool SwitchScene();
    // Ends the scene after a pause, as a scene does once the child is done; the call dies with the
    // visit, so a scene left meanwhile never hears of it.
    TweenHandle SwitchSceneAfter(float seconds);
    float IdleSeconds() const { return _idleTimer; }
    // This stop's page, as its row names it; a page of another class is a content error.
    template <class Page>
    Page& RequirePage() const {
        Page* page = dynamic_cast<Page*>(FindPage());
        if (!page) throw ContentError(std::string("missing node \"UI/") + _step.page + "\"");
        return *page;
    }

  protected:
    virtual void IdleHelper() {}
    static SoundManager& Sound();
    // Stops a node's running tweens without completing them.
    static void KillTweens(Node& node);
    void SetIdleTime(float value) { _idleTime = value; }
    // For the scenes that drag parts: from now until the visit ends, a press reaches OnTouch with
    // the node under the finger, a release OnTouchEnd, and the pointer's place is kept for HoldPoint.
    void ListenToDrags();
    // Where a dragged part hangs: STICK_Y_OFFSET above the last pointer position, in world units;
    // a mouse, which hides nothing, holds it at the pointer.
    Vec3 HoldPoint() const;

    // The world point of the last pointer position, liftPixels higher on screen.
    Vec3 PointerWorld(float liftPixels = 0) const;
    // What this visit starts through these dies at Dispose (or when the controller goes) without
    // completing: tweens, sequences, delayed calls and event subscriptions.
    VisitScope& Visit() { return _visit; }
    NodeTweens Tweens() { return _visit.Nodes(); }
    // A node's new tween replaces those it runs, which end without completing.
    NodeTweens ReplaceTweens(Node& node) { return _visit.Replace(&node); }
    TweenHandle Delay(float seconds, std::function<void()> step) {
        return _visit.Delay(seconds, std::move(step));
    }
    template <class... Args, class Handler>
    Subscription& Listen(Event<Args...>& event, Handler&& handler) {
        return _visit.Listen(event, std::forward<Handler>(handler));
    }

    bool inputComponentState = true;
    Camera* _mainCamera = nullptr;
    Vec3 _pointerPosition{};
    Node* _state = nullptr;
    std::string _shipName;
    bool _isIPhone = false;

  private:
    IUiElement* FindPage() const;
    void FitToScreen();
    void ReloadMoon();
    void ReloadShip();

    const JourneyStep& _step;
    float _idleTimer = 0;
    bool _isTimerLocked = true;
    float _idleTime = IDLE_TIME;
    Node* _background = nullptr;
    VisitScope _visit;
};

}  // namespace mj
