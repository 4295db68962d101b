#include "ScrollSnappingAnimation.h"

#include "content/ContentError.h"
#include "core/Node.h"
#include "core/Services.h"
#include "core/SpriteRenderer.h"
#include "tween/NodeTweens.h"
#include "tween/TweenManager.h"

namespace mj {

namespace {

constexpr float STRIP_WIDTH = 100.0f;
constexpr int LEFT_SLOT = 0, MIDDLE_SLOT = 1, RIGHT_SLOT = 2;
constexpr Vec3 FULL_SCALE{1, 1, 0};
constexpr Vec3 HIDDEN_SCALE{0, 0, 0};
constexpr Vec3 SIDE_SCALE{ScrollSnappingAnimation::ADDITION_SCALE, ScrollSnappingAnimation::ADDITION_SCALE,
                          ScrollSnappingAnimation::ADDITION_SCALE};

void Place(Node& node, Vec3 scale, float x) {
    node.SetLocalScale(scale);
    node.SetLocalPosition({x, 0, 0});
}

void SetAsSecondToLastSibling(Node& node) {
    node.SetSiblingIndex(int(node.Parent()->ChildCount()) - 2);
}

}  // namespace

NodeTweens ScrollSnappingAnimation::Tweens() {
    return NodeTweens(*Platform().tweens, &_tweens);
}

void ScrollSnappingAnimation::SetElements(std::vector<Node*> elements, Node& parent, int centerIndex) {
    if (elements.empty()) throw ContentError(parent.Path() + ": a carousel needs at least one item");
    // A restart stops what the previous layout still had moving.
    _tweens.KillAll();
    _elements = std::move(elements);
    SizeSetups();
    SetCenterElement(parent, centerIndex);
}

void ScrollSnappingAnimation::SizeSetups() {
    _width = STRIP_WIDTH;
    _distanceBtwElements = _width / float(HORIZONTAL_ELEMENT_COUNT);
    for (int i = 0; i < HORIZONTAL_ELEMENT_COUNT; ++i)
        _displayX[size_t(i)] = _distanceBtwElements * float(i) - _distanceBtwElements;
}

void ScrollSnappingAnimation::SetNeighbours(int currentIndex) {
    int count = int(_elements.size());
    _leftElement = currentIndex == 0 ? count - 1 : currentIndex - 1;
    _rightElement = currentIndex == count - 1 ? 0 : currentIndex + 1;
}

void ScrollSnappingAnimation::SetCenterElement(Node& parent, int index) {
    _currentIndex = index;
    SetNeighbours(index);
    _elementsRenderer.assign(_elements.size(), nullptr);
    // All under the parent first, so the middle item really ends up the last child.
    for (Node* element : _elements) element->SetParent(&parent);
    for (int i = 0; i < int(_elements.size()); ++i) PlaceElement(i);
}

void ScrollSnappingAnimation::PlaceElement(int index) {
    Node& element = *_elements[size_t(index)];
    SpriteRenderer* renderer = element.GetComponent<SpriteRenderer>();
    _elementsRenderer[size_t(index)] = renderer;
    if (renderer) renderer->color = Color{1, 1, 1, 1};
    if (_elements.size() == 1) return Place(element, FULL_SCALE, SlotX(MIDDLE_SLOT));
    // With two items both neighbours are the same one; it takes the left slot.
    if (index == _leftElement) return Place(element, SIDE_SCALE, SlotX(LEFT_SLOT));
    if (index == _rightElement) return Place(element, SIDE_SCALE, SlotX(RIGHT_SLOT));
    bool current = index == _currentIndex;
    Place(element, current ? FULL_SCALE : HIDDEN_SCALE, SlotX(MIDDLE_SLOT));
    current ? element.SetAsLastSibling() : element.SetAsFirstSibling();
}

void ScrollSnappingAnimation::NextElement() {
    _currentIndex = _currentIndex + 1 == int(_elements.size()) ? 0 : _currentIndex + 1;
    ScrollElements(_currentIndex, true);
}

void ScrollSnappingAnimation::PreviousElement() {
    _currentIndex = _currentIndex == 0 ? int(_elements.size()) - 1 : _currentIndex - 1;
    ScrollElements(_currentIndex, false);
}

void ScrollSnappingAnimation::ScrollElements(int currentIndex, bool inRight) {
    if (_elements.size() < 2) return;
    if (_elements.size() > 2) MoveLastElement(inRight);
    SetNeighbours(currentIndex);
    MoveNextElements();
}

void ScrollSnappingAnimation::MoveLastElement(bool inRight) {
    Node& leaving = *_elements[size_t(inRight ? _leftElement : _rightElement)];
    leaving.SetLocalScale(HIDDEN_SCALE);
    Platform().tweens->Kill(&leaving);
    Tweens().LocalMoveX(leaving, SlotX(MIDDLE_SLOT), TransitionDuration());
    leaving.SetAsFirstSibling();
}

void ScrollSnappingAnimation::MoveNextElements() {
    MoveSideElement(*_elements[size_t(_leftElement)], SlotX(LEFT_SLOT));
    Node& current = *_elements[size_t(_currentIndex)];
    Platform().tweens->Kill(&current);
    Tweens().LocalMoveX(current, SlotX(MIDDLE_SLOT), TransitionDuration());
    Tweens().Scale(current, FULL_SCALE, TransitionDuration());
    current.SetAsLastSibling();
    MoveSideElement(*_elements[size_t(_rightElement)], SlotX(RIGHT_SLOT));
}

void ScrollSnappingAnimation::MoveSideElement(Node& element, float x) {
    Platform().tweens->Kill(&element);
    // Side items snap to half size on arrival instead of shrinking on the way.
    Tweens().LocalMoveX(element, x, TransitionDuration()).OnComplete([&element] {
        element.SetLocalScale(SIDE_SCALE);
    });
    SetAsSecondToLastSibling(element);
}

void ScrollSnappingAnimation::HideElements() {
    for (SpriteRenderer* renderer : _elementsRenderer)
        if (renderer) Tweens().Fade(*renderer, 0, TransitionDuration());
}

}  // namespace mj
