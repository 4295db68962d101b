/*
 * Runs the building of a rocket: one picture is picked in a carousel, then that ship's parts and
 * two fuel hoses are dragged onto outlines shown one at a time. ShowSelectedShip collects the
 * chosen ship's parts, BeginAssembly turns dragging on, and EnableNextContour takes the next
 * outline from the front of the queue. A matching part goes from Update through StickToCountour to
 * OnLanded, where the number of outlines left decides what follows. Dispose ends the visit's
 * tweens before it puts the nodes back.
 */
#include "EngineeringController.h"

#include <algorithm>

#include "UI/BaseUIManager.h"
#include "UI/Elements/EngineeringPage.h"
#include "carousel/ScrollSnapping.h"
#include "carousel/ScrollSnappingAnimation.h"
#include "content/Require.h"
#include "core/Camera.h"
#include "core/Node.h"
#include "core/Services.h"
#include "core/SpriteRenderer.h"
#include "physics/Collider.h"
#include "physics/Physics2D.h"
#include "shell/GameManager.h"
#include "shell/HandHelper.h"
#include "shell/InputComponent.h"
#include "shell/PlayerController.h"
#include "shell/SoundManager.h"
#include "tween/NodeTweens.h"
#include "tween/TweenManager.h"

namespace mj {

namespace {

// A held part is drawn above those at home; parts that have landed take their order from
// _assemblyOrder instead.
constexpr int HELD_ORDER = 20;
constexpr int HOME_ORDER = 10;
constexpr float PULSE_LOW = 0.95f, PULSE_HIGH = 1.1f;
constexpr float PULSE_IN_TIME = 0.25f, PULSE_TIME = 0.75f;
constexpr float PART_FADE_TIME = 0.75f;
constexpr float PLAN_FADE_TIME = 1.0f;
constexpr float NEXT_STATE_DELAY = 1.0f;

void PlaySFX(SFXType sfx) {
    GameManager::Instance->soundManager->PlaySFX(sfx);
}

void SetTouchSurface(bool on) {
    // Does nothing when there is no input component.
    if (InputComponent* input = GameManager::Instance->contentHolder.inputComponent) input->SetActive(on);
}

}  // namespace

EngineeringController::EngineeringController(const JourneyStep& step) : GameController(step, false) {
    _scrollParent = &Require(*_state, "Scroll");
    _scrollParent->SetActive(true);
    Node& plan = Require(*_state, "Background/PlanBackground");
    _planBackground = &RequireComponent<SpriteRenderer>(plan);
    _planBackground->color = Color::White();
    plan.SetActive(true);

    // Kept in the authored order, which Dispose uses to put the pictures back in their places.
    for (const auto& picture : _scrollParent->Children()) _scrollingContours.push_back(picture.get());
    _scrollAnimation = std::make_shared<ScrollSnappingAnimation>();
    _scrollAnimation->SetElements(_scrollingContours, *_scrollParent, 0);
    _scrollSnapping = &RequirePage<EngineeringPage>().scrollSnapping();
    _scrollSnapping->SetAnimation(_scrollAnimation);
    _onSelect = &Listen(_scrollSnapping->OnSelect, [this](int index) { ShowSelectedShip(index); });

    _shipsParent = &Require(*_state, "Ship");
    for (const auto& ship : _shipsParent->Children())
        _engineeringShips.push_back(std::make_unique<EngineeringShip>(*ship));

    // The hose elements first: they and the hoses then both keep the authored place as home.
    Node& leftPipe = Require(*_state, "LeftPipe");
    Node& rightPipe = Require(*_state, "RightPipe");
    _pipeElements.emplace_back(leftPipe, EngineeringElementType::LeftTank);
    _pipeElements.emplace_back(rightPipe, EngineeringElementType::RightTank);
    // Pointers are taken only once both hoses are in the container, so adding the second cannot
    // move the first from under its pointer.
    for (auto& element : _pipeElements) _elementsList.push_back(&element);
    SoundManager* sound = GameManager::Instance->soundManager.get();
    _pipeLeft =
        std::make_unique<Pipe>(leftPipe, PipeType::PipeLeft, Require(*_state, "LeftPipeHolder"), sound);
    _pipeRight =
        std::make_unique<Pipe>(rightPipe, PipeType::PipeRight, Require(*_state, "RightPipeHolder"), sound);

    // Ships and touches stay off until BeginAssembly; up to then only the carousel is in use.
    _shipsParent->SetActive(false);
    SetTouchSurface(false);
}

EngineeringController::~EngineeringController() = default;

void EngineeringController::Prepare() {
    GameController::Prepare();
    _scrollSnapping->CanScroll(true);
}

void EngineeringController::ShowSelectedShip(int shipIndex) {
    // Scrolling also serves as a latch: the first valid pick turns it off, so a second pick during
    // the fade returns here.
    if (!_scrollSnapping->CanSrolling()) return;
    if (shipIndex < 0 || size_t(shipIndex) >= _engineeringShips.size()) return;
    _scrollSnapping->CanScroll(false);
    _onSelect->Reset();

    EngineeringShip& ship = *_engineeringShips[size_t(shipIndex)];
    GameManager::Instance->playerController->SetShipType(ship.shipType);
    // The tanks belong to the ship, so the hoses get theirs only after the pick.
    _pipeLeft->tank = Tank(*ship.leftTank, *ship.fuelLeftDot);
    _pipeRight->tank = Tank(*ship.rightTank, *ship.fuelRightDot);

    // Until now the list held only the hoses. They go back in behind the ship's parts, and the
    // total becomes the full length of the progress bar.
    _elementsList.clear();
    for (auto& part : ship.GetElementsList()) _elementsList.push_back(&part);
    for (auto& hose : _pipeElements) _elementsList.push_back(&hose);
    _contourElementsList = &ship.GetContourElementsList();
    _elementsCount = int(_elementsList.size());

    _scrollAnimation->HideElements();
    // The ship is held by a unique_ptr, so the reference stays good until Dispose, which ends the
    // visit before it frees the ships.
    Tweens().Fade(*_planBackground, 0, PLAN_FADE_TIME).OnComplete([this, &ship] { BeginAssembly(ship); });
}

void EngineeringController::BeginAssembly(EngineeringShip& ship) {
    _planBackground->GetNode()->SetActive(false);
    _scrollParent->SetActive(false);
    ListenToDrags();
    RequirePage<EngineeringPage>().ApplyProgressBar(true);
    _shipsParent->SetActive(true);
    ship.node->SetActive(true);
    SetTouchSurface(true);
    // The first outline waits until the parts have faded in.
    EnableShipParts().OnComplete([this] { EnableNextContour(); });
}

// The fades start together and last equally long, so the last handle stands for them all. The two
// hoses keep the list from being empty, so the handle is a real one.
TweenHandle EngineeringController::EnableShipParts() {
    TweenHandle last;
    for (EngineeringElement* element : _elementsList) {
        last = ReplaceTweens(*element->spriteRenderer->GetNode())
                   .Fade(*element->spriteRenderer, 1, PART_FADE_TIME);
    }
    return last;
}

void EngineeringController::EnableNextContour() {
    if (!_contourElementsList || _contourElementsList->empty()) return;
    // The outline is copied out before the pop, which destroys the one in the queue.
    _currentContourElement.emplace(_contourElementsList->front());
    _contourElementsList->pop_front();
    _currentContourElement->spriteRenderer->sortingOrder = _assemblyOrder;
    _currentContourElement->node->SetActive(true);
    if (EngineeringElement* part = FirstWaitingElement(_currentContourElement->engineeringElementType))
        PulsingPart(*part->node);
}

// Several parts may share a type; the first one not yet on is the one that pulses and that the
// hint shows. Null means none is waiting.
EngineeringElement* EngineeringController::FirstWaitingElement(EngineeringElementType type) const {
    auto it = std::find_if(_elementsList.begin(), _elementsList.end(), [type](EngineeringElement* e) {
        return !e->isAssembled && e->engineeringElementType == type;
    });
    return it == _elementsList.end() ? nullptr : *it;
}

void EngineeringController::PulsingPart(Node& part) {
    // The short first tween brings the part to 0.95, one end of the swing, so the loop starts
    // without a jump. The loop then runs between 0.95 and 1.1, 1.5 seconds there and back, until
    // the part's tweens are killed.
    Tweens().Scale(part, PULSE_LOW, PULSE_IN_TIME).SetEase(Ease::Linear).OnComplete([this, &part] {
        Tweens().Scale(part, PULSE_HIGH, PULSE_TIME).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    });
}

void EngineeringController::RestoneScale(Node& node) {
    // Killing a pulse leaves the part at whatever size it had reached. Parts are taken to rest at
    // scale 1.
    node.SetLocalScale({1, 1, 1});
}

void EngineeringController::OnTouch(Node* node, Vec3, Vec3) {
    StickElement(node);
}

void EngineeringController::OnTouchEnd(Vec3, Vec3) {
    UnStickElement();
}

bool EngineeringController::IsSlidingHose(const EngineeringElement& element) const {
    for (const Pipe* pipe : {_pipeLeft.get(), _pipeRight.get()})
        if (pipe && pipe->node == element.node && pipe->IsLaunching()) return true;
    return false;
}

bool EngineeringController::IsPipeSliding() const {
    return (_pipeLeft && _pipeLeft->IsLaunching()) || (_pipeRight && _pipeRight->IsLaunching());
}

void EngineeringController::StickElement(Node* node) {
    auto it = std::find_if(_elementsList.begin(), _elementsList.end(),
                           [node](EngineeringElement* e) { return e->node == node; });
    if (it == _elementsList.end() || (*it)->isAssembled) return;
    // Stopping a hose mid-slide would lose the completion that offers its tank.
    if (IsSlidingHose(**it)) return;
    _currentElement = *it;
    KillTweens(*node);
    _currentElement->spriteRenderer->sortingOrder = HELD_ORDER;
    RestoneScale(*node);
    PlaySFX(SFXType::Click);
}

void EngineeringController::Update() {
    if (!_currentContourElement || !_currentElement || _currentElement->isAssembled) return;
    EngineeringElement& element = *_currentElement;
    element.node->SetPosition(HoldPoint());
    // A part of another type still follows the finger but cannot stick, even right over the
    // outline.
    if (element.engineeringElementType != _currentContourElement->engineeringElementType) return;
    if (!element.collider->WorldBounds().Overlaps(_currentContourElement->collider->WorldBounds())) return;
    // From here StickElement refuses the part and FirstWaitingElement skips it, though it is still
    // gliding.
    element.isAssembled = true;
    element.node->layer = Physics2D::IGNORE_TOUCH_LAYER;
    StickToCountour(element);
    RestoneScale(*element.node);
    // Cleared so that the release does not send the part home.
    _currentElement = nullptr;
    PlaySFX(SFXType::SetDetail);
}

void EngineeringController::StickToCountour(EngineeringElement& element) {
    Node* outline = _currentContourElement->node;
    ReplaceTweens(*element.node)
        .Move(*element.node, outline->Position(), ELEMENT_RESET_SPEED)
        .SetSpeedBased()
        .OnComplete([this, &element, outline] {
            // Each landed part takes the next order, so later parts are drawn over earlier ones.
            element.spriteRenderer->sortingOrder = _assemblyOrder;
            ++_assemblyOrder;
            outline->SetActive(false);
            OnLanded();
        });

    // The current outline has already left the queue. With six parts and six outlines, the first
    // fit finds five waiting and fills 6 - 5 = 1 of 6. The bar moves when the glide starts, not
    // when it lands.
    float waiting = float(_contourElementsList->size());
    RequirePage<EngineeringPage>().FillProgressBar(float(_elementsCount) - waiting, float(_elementsCount));
}

// What follows a landing depends on how many outlines are left: the body, then each hose in turn.
void EngineeringController::OnLanded() {
    // Relies on the last two outlines being the left tank's and then the right's. With five
    // outlines, the first two landings see 4 and 3 and show the next outline; the third sees 2 and
    // brings in the left hose, the fourth sees 1, the fifth 0.
    size_t waiting = _contourElementsList->size();
    if (waiting > 2) {
        EnableNextContour();
        return;
    }
    // SlideInPipe unlocks the timer once the hose is in; after the last landing it is not unlocked
    // here, as the scene is about to change.
    LockTimer();
    if (waiting == 2) {
        SlideInPipe(*_pipeLeft);
    } else if (waiting == 1) {
        // No callback, because the left tank fills while the right hose is already sliding in.
        _pipeLeft->LaunchTankFillAnimation(nullptr);
        SlideInPipe(*_pipeRight);
    } else {
        _pipeRight->LaunchTankFillAnimation([this] { NextState(); });
    }
}

void EngineeringController::SlideInPipe(Pipe& pipe) {
    pipe.LaunchPipeAnimation(
        [this] {
            // The tank's outline appears only when the hose has arrived and can be taken.
            EnableNextContour();
            UnlockTimer();
        },
        ELEMENT_RESET_SPEED);
}

void EngineeringController::UnStickElement() {
    if (!_currentElement || _currentElement->isAssembled) return;
    EngineeringElement& element = *_currentElement;
    // The sound marks a wrong part; the right part dropped short of its outline goes home without
    // it.
    if (_currentContourElement &&
        element.engineeringElementType != _currentContourElement->engineeringElementType)
        PlaySFX(SFXType::Lose1);
    _currentElement = nullptr;
    Tweens()
        .Move(*element.node, element.defaultPosition, ELEMENT_RESET_SPEED)
        .SetSpeedBased()
        .OnComplete([this, &element] {
            // Picking the part up stopped its pulse, so it starts again at home. The type is
            // compared on arrival, since the outline may have changed during the flight.
            if (_currentContourElement &&
                element.engineeringElementType == _currentContourElement->engineeringElementType)
                PulsingPart(*element.node);
            element.spriteRenderer->sortingOrder = HOME_ORDER;
        });
}

void EngineeringController::NextState() {
    SwitchSceneAfter(NEXT_STATE_DELAY);
}

void EngineeringController::IdleHelper() {
    // Two or fewer elements means only the hoses are listed, so no ship has been picked yet.
    if (_elementsList.size() <= 2 || !_currentContourElement) return;
    EngineeringElement* element = FirstWaitingElement(_currentContourElement->engineeringElementType);
    if (element)
        GameManager::Instance->handHelper->MoveHelp(element->defaultPosition,
                                                    _currentContourElement->defaultPosition);
}

void EngineeringController::Dispose() {
    GameManager::Instance->handHelper->HideHand();
    // Nothing of this visit may move a part after it is put back.
    Visit().End();
    _onSelect = nullptr;
    _scrollSnapping->CanScroll(false);
    // Covers the hoses and, after a pick, the chosen ship's parts. This must run before the ships
    // are freed, since the list only points into them.
    for (EngineeringElement* element : _elementsList) {
        KillTweens(*element->node);
        element->node->SetPosition(element->defaultPosition);
        element->isAssembled = false;
        element->node->layer = 0;
        element->node->SetActive(false);
    }
    for (size_t i = 0; i < _scrollingContours.size(); ++i) _scrollingContours[i]->SetSiblingIndex(int(i));
    for (auto& ship : _engineeringShips) ship->node->SetActive(false);
    _engineeringShips.clear();
    _elementsList.clear();
    _contourElementsList = nullptr;
    _currentElement = nullptr;
    _currentContourElement.reset();
    _pipeLeft.reset();
    _pipeRight.reset();
    // The carousel belongs to the page, so it is made to let go of this visit's animation.
    _scrollSnapping->SetAnimation({});
    _scrollAnimation.reset();
    GameController::Dispose();
}

}  // namespace mj
