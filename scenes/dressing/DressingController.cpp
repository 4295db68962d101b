/*
 * Lets the child dress the astronaut by dragging pieces onto matching outlines. A touch picks a
 * piece in StickElement, Update moves it with the finger, and an overlap with its own outline
 * hands it to StickToCountour; a release before that sends it home. OnArrived then hides the
 * outline, makes the astronaut hop and counts the piece, and the last one leads to the next scene.
 * A hidden outline together with isAssembled marks a piece as landed, which Hop and Breathe rely
 * on.
 */
#include "DressingController.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Objects/AstronautLook.h"
#include "UI/BaseUIManager.h"
#include "UI/Elements/DressingRoomPage.h"
#include "content/Require.h"
#include "core/Node.h"
#include "core/Services.h"
#include "core/SpriteRenderer.h"
#include "core/Time.h"
#include "fx/ParticleEmitter.h"
#include "physics/Collider.h"
#include "physics/Physics2D.h"
#include "shell/AstronautType.h"
#include "shell/GameManager.h"
#include "shell/HandHelper.h"
#include "shell/PlayerController.h"
#include "shell/SoundManager.h"
#include "tween/TweenManager.h"

namespace mj {

namespace {

// The same name under "Contour" and under "Clothes".
struct PieceRow {
    const char* node;
    DressingElementType type;
    int layer;
};

// The row order pairs each piece with its outline by index and is also the order in which
// IdleHelper offers hints. The last number is the sorting order at rest: the helm at 30 is drawn
// over the scaphander at 29, and the backpack at 28 behind it.
constexpr std::array<PieceRow, DressingController::ELEMENTS_COUNT> PIECES{{
    {"Scaphander", DressingElementType::Scaphander, 29},
    {"Helm", DressingElementType::Helm, 30},
    {"Monitor", DressingElementType::Monitor, 30},
    {"Backpack", DressingElementType::Backpack, 28},
    {"LeftFinger", DressingElementType::LeftFingers, 28},
    {"RightFinger", DressingElementType::RightFingers, 28},
    {"LeftFoot", DressingElementType::LeftFoot, 28},
    {"RightFoot", DressingElementType::RightFoot, 28},
}};

void PlayDressUp() {
    GameManager::Instance->soundManager->PlaySFX(SFXType::DressUp);
}

}  // namespace

DressingController::DressingController(const JourneyStep& step) : GameController(step) {
    GameManager& game = *GameManager::Instance;
    _page = &RequirePage<DressingRoomPage>();
    _contour = &Require(*_state, "Contour");
    _body = &Require(*_state, "OldLook");
    // Hops and breathing return to these values, so they are taken before either has touched the
    // body.
    _bodyRest = _body->Position();
    _bodyRestScale = _body->LocalScale();
    _sparkle = &Require<ParticleEmitter>(*_state, "Sparkle");
    ShowAstronaut(*_body);
    Node& clothes = Require(*_state, "Clothes");

    // Both lists are filled once, so a piece may keep a pointer to its outline.
    _contourElementsList.reserve(PIECES.size());
    for (const PieceRow& row : PIECES)
        _contourElementsList.emplace_back(Require(*_contour, row.node), row.type);
    _elementsList.reserve(PIECES.size());
    for (size_t i = 0; i < PIECES.size(); ++i)
        _elementsList.emplace_back(Require(clothes, PIECES[i].node), PIECES[i].type, PIECES[i].layer,
                                   _contourElementsList[i]);
    Color suit = game.playerController->PlayerColor();
    for (const auto& piece : clothes.Children()) RequireComponent<SpriteRenderer>(*piece, true).color = suit;

    // The pieces can be picked as soon as the scene shows.
    ListenToDrags();
}

DressingController::~DressingController() = default;

void DressingController::ShowAstronaut(Node& oldLook) {
    WearChosenLook(GameManager::Instance->playerController->astronautType, Require(oldLook, "Head"),
                   Require(oldLook, "LeftHand/Fingers"), Require(oldLook, "RightHand/Fingers"));
}

void DressingController::OnTouch(Node* node, Vec3, Vec3) {
    StickElement(node);
}

void DressingController::OnTouchEnd(Vec3, Vec3) {
    UnStickElement();
}

void DressingController::StickElement(Node* node) {
    auto it = std::find_if(_elementsList.begin(), _elementsList.end(),
                           [node](const DressingElement& e) { return e.node == node; });
    // Nodes that are not pieces and pieces already on are ignored.
    if (it == _elementsList.end() || it->isAssembled) return;
    _currentElement = &*it;
    // A piece still flying home stops where it is.
    KillTweens(*node);
    _currentElement->spriteRenderer->sortingOrder = HELD_ORDER;
    PlayDressUp();
    _currentContourElement = _currentElement->contourElement;
}

void DressingController::Update() {
    Breathe(Platform().time->deltaTime);
    if (!_currentElement || _currentElement->isAssembled) return;
    DressingElement& element = *_currentElement;
    element.node->SetPosition(HoldPoint());
    // Only its own outline takes a piece.
    if (!element.collider->WorldBounds().Overlaps(element.contourElement->collider->WorldBounds())) return;
    // Set at contact, not on landing, so the piece cannot be picked up again during its glide.
    element.isAssembled = true;
    element.node->layer = Physics2D::IGNORE_TOUCH_LAYER;
    StickToCountour(element);
    // With nothing held any more, the coming release finds no piece to send home.
    _currentElement = nullptr;
    PlayDressUp();
}

void DressingController::StickToCountour(DressingElement& element) {
    // The callback keeps a reference into _elementsList, which holds because the list does not
    // grow after construction and Dispose ends the visit before clearing it.
    ReplaceTweens(*element.node)
        .Move(*element.node, element.contourElement->node->Position(), ELEMENT_RESET_SPEED)
        .SetSpeedBased()
        .OnComplete([this, &element] { OnArrived(element); });
}

void DressingController::OnArrived(DressingElement& element) {
    element.spriteRenderer->sortingOrder = element.layer;
    element.contourElement->node->SetActive(false);
    // The outline is hidden by now, so the piece that has just arrived joins the hop.
    Hop();
    // The count starts at 1, so it reads 8 when the eighth piece lands: the sparkle plays, the
    // scene change is set for 1.5 seconds later, and the bar gets 8 of 8 after the increment.
    if (_assemblyOrder == ELEMENTS_COUNT) _sparkle->Play();
    if (_assemblyOrder > ELEMENTS_COUNT - 1) Delay(NEXT_STATE_DELAY, [this] { NextState(); });
    ++_assemblyOrder;
    _page->FillProgressBar(float(_assemblyOrder - 1), float(ELEMENTS_COUNT));
}

// The body and every piece already on hop together, each from and back to its own rest, so a hop
// that starts before the last has landed leaves nothing out of place.
void DressingController::Hop() {
    HopNode(*_body, _bodyRest);
    // A piece still gliding has its outline showing and is left out; a hop would replace its
    // glide, and OnArrived would never run for it.
    for (DressingElement& element : _elementsList)
        if (element.isAssembled && !element.contourElement->node->ActiveSelf())
            HopNode(*element.node, element.contourElement->node->Position());
}

void DressingController::HopNode(Node& node, Vec3 rest) {
    constexpr float half = HOP_TIME / 2;
    // Up for 0.15 seconds, then down for 0.15. The fall is added beside the rise and delayed by
    // the same half, so only the first call may replace the node's tweens.
    ReplaceTweens(node).MoveY(node, rest.y + HOP_HEIGHT, half).SetEase(Ease::OutQuad);
    Tweens().MoveY(node, rest.y, half).SetDelay(half).SetEase(Ease::InQuad);
}

void DressingController::Breathe(float deltaTime) {
    // Wrapping the time at one period keeps it small however long the child waits, and the sine
    // meets itself there without a jump.
    _breathTime = std::fmod(_breathTime + deltaTime, BREATH_PERIOD);
    // At a quarter period, 0.65 seconds in, the swell is 0.015: the height grows to 1.015 of its
    // rest and the width by half as much, to 1.0075.
    float swell = BREATH_DEPTH * std::sin(2 * PI * _breathTime / BREATH_PERIOD);
    auto breathe = [swell](Node& node, Vec3 rest) {
        node.SetLocalScale({rest.x * (1 + swell / 2), rest.y * (1 + swell), rest.z});
    };
    breathe(*_body, _bodyRestScale);
    for (DressingElement& element : _elementsList)
        if (element.isAssembled && !element.contourElement->node->ActiveSelf())
            breathe(*element.node, element.restScale);
}

void DressingController::RestScales() {
    _body->SetLocalScale(_bodyRestScale);
    for (DressingElement& element : _elementsList) element.node->SetLocalScale(element.restScale);
}

void DressingController::UnStickElement() {
    if (!_currentElement || _currentElement->isAssembled) return;
    DressingElement& element = *_currentElement;
    _currentElement = nullptr;
    // StickElement has already killed the piece's older tweens, so this one is simply added. The
    // piece keeps its held sorting order until it is home and so passes over the others.
    Tweens()
        .Move(*element.node, element.defaultPosition, ELEMENT_RESET_SPEED)
        .SetSpeedBased()
        .OnComplete([&element] { element.spriteRenderer->sortingOrder = element.layer; });
}

void DressingController::NextState() {
    SwitchScene();
}

// The hand repeats the move of the piece picked last, also once that piece is on.
// The move of the first piece not yet on, in the outlines' order, from the start of the visit.
void DressingController::IdleHelper() {
    for (const DressingContourElement& outline : _contourElementsList) {
        auto it = std::find_if(_elementsList.begin(), _elementsList.end(), [&](const DressingElement& e) {
            return e.dressingElementType == outline.dressingElementType;
        });
        // Pieces already on are passed over, so the hand shows a move that can still be made; with
        // all of them on it shows nothing.
        if (it == _elementsList.end() || it->isAssembled) continue;
        GameManager::Instance->handHelper->MoveHelp(it->defaultPosition, outline.defaultPosition);
        return;
    }
}

void DressingController::Dispose() {
    GameManager::Instance->handHelper->HideHand();
    // Nothing of this visit may move a piece after it is put back, nor switch the game.
    Visit().End();
    _body->SetPosition(_bodyRest);
    // Must come before the list is cleared. A swollen scale left on a node would be read as its
    // rest scale when the next controller is built on it.
    RestScales();
    _sparkle->Stop();
    _sparkle->Clear();
    for (DressingElement& element : _elementsList) {
        KillTweens(*element.node);
        element.node->SetPosition(element.defaultPosition);
        element.isAssembled = false;
        element.node->layer = 0;
        element.node->SetActive(false);
    }
    _elementsList.clear();
    _currentElement = nullptr;
    _currentContourElement = nullptr;
    GameController::Dispose();
}

}  // namespace mj
