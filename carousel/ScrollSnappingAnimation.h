#pragma once

#include <array>
#include <vector>

#include "carousel/IScrollAnimation.h"
#include "tween/TweenScope.h"

namespace mj {

class Node;
class NodeTweens;
class SpriteRenderer;

// The layout side of a carousel: a ring of item nodes shown in three slots under one parent, the
// current item full size in the middle and its ring neighbours at half size beside it.
class ScrollSnappingAnimation : public IScrollAnimation {
  public:
    static constexpr int HORIZONTAL_ELEMENT_COUNT = 3;
    static constexpr float ADDITION_SCALE = 0.5f;

    // Throws ContentError on an empty list: our scene data must have items.
    void SetElements(std::vector<Node*> elements, Node& parent, int centerIndex);
    void HideElements();
    int GetCurrentIndex() const override { return _currentIndex; }
    float TransitionDuration() const override { return 1.0f; }
    void NextElement() override;
    void PreviousElement() override;
    int LeftElement() const { return _leftElement; }
    int RightElement() const { return _rightElement; }

  private:
    void SizeSetups();
    void SetCenterElement(Node& parent, int index);
    void PlaceElement(int index);
    void ScrollElements(int currentIndex, bool inRight);
    void MoveLastElement(bool inRight);
    void MoveNextElements();
    void MoveSideElement(Node& element, float x);
    void SetNeighbours(int currentIndex);
    float SlotX(int slot) const { return _displayX[size_t(slot)]; }
    NodeTweens Tweens();

    std::vector<Node*> _elements;
    std::vector<SpriteRenderer*> _elementsRenderer;
    float _distanceBtwElements = 0;
    float _width = 0;
    std::array<float, HORIZONTAL_ELEMENT_COUNT> _displayX{};
    int _currentIndex = 0;
    int _leftElement = 0;
    int _rightElement = 0;
    // Dies with this layout, so no completion reaches it after the visit.
    TweenScope _tweens;
};

}  // namespace mj
