/*
 * Runs a step in which the player drags a line through a row of dots in order. The constructor
 * lays the dots out and records the authored placements, and Prepare marks the first target and
 * starts the line. From then on touches switch _isPointerEnter, while Update moves the line's free
 * end and joins the next dot when that end comes close. _nextDotId is the shared progress: the
 * index of the dot to reach next, and so also the number joined until the last one. Dispose puts
 * the dots and arrows back.
 */
#include "CommandPostController.h"

#include "content/Require.h"
#include "core/Camera.h"
#include "core/Node.h"
#include "core/Random.h"
#include "core/Services.h"
#include "core/SpriteRenderer.h"
#include "fx/ParticleEmitter.h"
#include "shell/GameManager.h"
#include "shell/HandHelper.h"
#include "shell/SoundManager.h"
#include "tween/NodeTweens.h"

namespace mj {

namespace {

// Hands back the sprite rather than the named node, because ArrowAnimation moves the sprite's own
// node while PlaceArrow moves that node's parent.
SpriteRenderer& RequireArrow(Node& state, const char* path) {
    Node& arrow = Require(state, path);
    auto* sprite = arrow.GetComponentInChildren<SpriteRenderer>();
    RequireThat(arrow, sprite != nullptr, "needs a sprite in or under it");
    // The arrow bobs inside the node that is put on a dot, so the two must differ.
    RequireThat(arrow, sprite && sprite->GetNode() != &arrow, "needs its sprite on a child, which bobs");
    return *sprite;
}

void PlayBeep() {
    GameManager::Instance->soundManager->PlaySFX(SFXType::DotBeep);
}

}  // namespace

CommandPostController::CommandPostController(const JourneyStep& step)
    : GameController(step),
      _screen(&Require(*_state, "Screen")),
      _path(Require(*_state, "SpacePath")),
      _firstArrow(&RequireArrow(*_state, "Arrows/FirstArrow")),
      _secondArrow(&RequireArrow(*_state, "Arrows/SecondArrow")),
      _celebration(&Require<ParticleEmitter>(*_state, "Moon/Celebration")) {
    // LayOutDots divides by the count less one, and the first selection needs both a start and a
    // target.
    RequireThat(*_screen, _screen->ChildCount() >= 2, "needs at least two dots to join");
    ListenToDrags();
    LayOutDots();
    // Taken before any bobbing moves them, as Dispose returns the arrows to these heights.
    _firstArrowY = _firstArrow->GetNode()->LocalPosition().y;
    _secondArrowY = _secondArrow->GetNode()->LocalPosition().y;
    // Has to precede FitPlanets, which resets to these placements before it enlarges anything.
    for (Node* node :
         {_screen, &Require(*_state, "Arrows"), &Require(*_state, "Moon"), &Require(*_state, "Earth")})
        _authored.push_back({node, node->LocalPosition(), node->LocalScale()});
    FitPlanets();
}

// Evenly spread from left to right, each at a new random height every visit.
void CommandPostController::LayOutDots() {
    size_t n = _screen->ChildCount();
    Random& random = *Platform().random;
    for (size_t i = 0; i < n; ++i) {
        // With five dots the steps are a quarter of X_RANGE, and the last dot lands on
        // MIN_X_POSITION + X_RANGE.
        float x = i == 0 ? MIN_X_POSITION : X_RANGE / float(n - 1) * float(i) + MIN_X_POSITION;
        float y = random.Range(MIN_Y_POSITION, MAX_Y_POSITION);
        Node& dot = *_screen->Child(i);
        dot.SetLocalPosition({x, y, 0});
        _dotList.emplace_back(dot);
    }
}

// Narrow screens: the background keeps its larger scale but stays centred, and the planets and the
// screen grow and spread so they still fill the wider view.
void CommandPostController::FitPlanets() {
    // Going back to the authored placement first makes repeated calls give the same result and
    // undoes the enlarging of these nodes when the screen widens.
    for (const Placement& p : _authored) {
        p.node->SetLocalPosition(p.position);
        p.node->SetLocalScale(p.scale);
    }
    if (!_isIPhone) return;
    Require(*_state, "Background").SetPosition({0, 0, 0});
    Vec3 big{NARROW_SCALE, NARROW_SCALE, NARROW_SCALE};
    Node& moon = Require(*_state, "Moon");
    Node& earth = Require(*_state, "Earth");
    moon.SetLocalScale(big);
    moon.SetPosition({NARROW_PLANET_X, 0, 0});
    earth.SetLocalScale(big);
    earth.SetPosition({-NARROW_PLANET_X, 0, 0});
    _screen->SetLocalScale(big);
    // The arrows grow with the dots they point at.
    Require(*_state, "Arrows").SetLocalScale(big);
}

void CommandPostController::OnScreenResize() {
    GameController::OnScreenResize();
    FitPlanets();
    if (_nextDotId == 0) return;
    // The dots moved with the screen: the line and the arrows follow them.
    int joined = isAllConnected ? int(_dotList.size()) : _nextDotId;
    // Finishing leaves _nextDotId on the last dot instead of moving past it, hence the separate
    // count: five joined dots still have an id of 4.
    _path.SetInitPosition(_dotList[0].node->Position().xy());
    for (int i = 1; i < joined; ++i) _path.AddNewPoint(_dotList[size_t(i)].node->Position().xy());
    if (isAllConnected || _nextDotId >= int(_dotList.size())) return;
    PlaceArrow(*_firstArrow, _dotList[size_t(_nextDotId - 1)]);
    PlaceArrow(*_secondArrow, _dotList[size_t(_nextDotId)]);
}

void CommandPostController::Prepare() {
    GameController::Prepare();
    SelectNextDot();
    _path.SetInitPosition(_dotList[0].node->Position().xy());
}

void CommandPostController::OnTouch(Node*, Vec3, Vec3) {
    // Any collider starts the line, from the last joined dot.
    _isPointerEnter = true;
}

void CommandPostController::OnTouchEnd(Vec3, Vec3) {
    UnStickDot();
}

void CommandPostController::UnStickDot() {
    _isPointerEnter = false;
    _path.ReturnLastPoint();
}

void CommandPostController::Update() {
    if (!_isPointerEnter || isAllConnected) return;
    Vec3 w = PointerWorld();
    // The lifted end, not the pointer itself, is what gets measured against the dot below.
    Vec2 end{w.x, w.y + FREE_END_LIFT};
    _path.SetLastPointPosition(end);
    if (_nextDotId >= int(_dotList.size())) return;
    Vec2 target = _dotList[size_t(_nextDotId)].node->Position().xy();
    if ((target - end).Length() > MIN_DISTANCE_TO_ATTACH) return;
    _path.AddNewPoint(target);
    PlayBeep();
    // The last dot skips SelectNextDot, so _nextDotId still points at it when DotsConnected runs.
    if (_nextDotId + 1 < int(_dotList.size())) {
        SelectNextDot();
    } else {
        isAllConnected = true;
        DotsConnected();
        _path.ReturnLastPoint();
    }
    PlayBeep();
}

void CommandPostController::SettleDot(CommandPostElement& dot) {
    // ReplaceTweens rather than Tweens, since the dot may still carry the endless tween from
    // Pulse.
    ReplaceTweens(*dot.node).Scale(*dot.node, 1, DOT_SCALE_TIME);
}

void CommandPostController::Pulse(CommandPostElement& dot, float scale) {
    ReplaceTweens(*dot.node).Scale(*dot.node, scale, DOT_SCALE_TIME).SetLoops(-1, LoopType::Yoyo);
}

void CommandPostController::PlaceArrow(SpriteRenderer& arrow, const CommandPostElement& dot) {
    // Moves the parent, leaving the sprite's local bob undisturbed.
    arrow.GetNode()->Parent()->SetPosition(dot.node->Position());
}

void CommandPostController::SelectNextDot() {
    int k = _nextDotId;
    int n = int(_dotList.size());
    // Past the first call, dot k has just been reached: its target background goes off and the dot
    // before it comes to rest. With three dots and k at 1, dot 0 settles, dot 1 becomes the
    // current dot and dot 2 the target, and _nextDotId ends at 2.
    if (k >= 1) {
        _dotList[size_t(k)].SetBackgroundState(false);
        SettleDot(_dotList[size_t(k - 1)]);
        Tweens().Scale(*_dotList[size_t(k)].node, 1, DOT_SCALE_TIME);
    }
    if (k >= n) return;
    if (k + 1 < n) {
        CommandPostElement& target = _dotList[size_t(k) + 1];
        target.SetBackgroundState(true);
        Pulse(target, TARGET_DOT_SCALE);
        PlaceArrow(*_secondArrow, target);
        ArrowAnimation(*_secondArrow);
        Pulse(_dotList[size_t(k)], CURRENT_DOT_SCALE);
        PlaceArrow(*_firstArrow, _dotList[size_t(k)]);
        ArrowAnimation(*_firstArrow);
    }
    _nextDotId = k + 1;
}

void CommandPostController::ArrowAnimation(SpriteRenderer& arrow) {
    Node& node = *arrow.GetNode();
    ReplaceTweens(node).LocalMoveY(node, ARROW_BOB_Y, ARROW_BOB_TIME).SetLoops(-1, LoopType::Yoyo);
}

void CommandPostController::HideArrows() {
    for (SpriteRenderer* arrow : {_firstArrow, _secondArrow}) Tweens().Fade(*arrow, 0, ARROW_FADE_TIME);
}

void CommandPostController::DotsConnected() {
    int k = _nextDotId;
    _dotList[size_t(k)].SetBackgroundState(false);
    SettleDot(_dotList[size_t(k)]);
    SettleDot(_dotList[size_t(k - 1)]);
    HideArrows();
    _celebration->Play();
    // The course is done: no hint may ask for more.
    LockTimer();
    SwitchSceneAfter(NEXT_STATE_DELAY);
}

void CommandPostController::IdleHelper() {
    // The hint drags from the last joined dot to the next, so both must exist.
    if (_nextDotId < 1 || _nextDotId >= int(_dotList.size())) return;
    GameManager::Instance->handHelper->MoveHelp(_dotList[size_t(_nextDotId - 1)].node->Position(),
                                                _dotList[size_t(_nextDotId)].node->Position());
}

void CommandPostController::Dispose() {
    // The touches and whatever the visit started end first, then the dots and arrows are put back.
    Visit().End();
    for (CommandPostElement& dot : _dotList) {
        // Killed before the reset, or a running pulse could overwrite the scale.
        KillTweens(*dot.node);
        dot.node->SetLocalScale({1, 1, 1});
        dot.SetBackgroundState(false);
    }
    _dotList.clear();
    _celebration->Stop();
    _celebration->Clear();
    // Bobbing changes only y and HideArrows only fades the sprite, so x and z are kept as they
    // are.
    for (auto [arrow, y] : {std::pair{_firstArrow, _firstArrowY}, std::pair{_secondArrow, _secondArrowY}}) {
        KillTweens(*arrow->GetNode());
        arrow->color = {1, 1, 1, 1};
        Vec3 at = arrow->GetNode()->LocalPosition();
        arrow->GetNode()->SetLocalPosition({at.x, y, at.z});
    }
    GameController::Dispose();
}

}  // namespace mj
