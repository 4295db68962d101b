/*
 * Declares the controller that runs the rocket assembly and the fuelling after it. It owns the
 * ships and the two pipes through unique_ptr but refers to parts and waiting outlines by raw
 * pointer, so the containers holding those must outlive the pointers and must not move their
 * elements. The waiting outlines, the current outline and the held part together describe the
 * progress that the read-only accessors expose.
 */
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "Objects/Pipe.h"
#include "core/Event.h"
#include "scenes/engineering/EngineeringElement.h"
#include "scenes/engineering/EngineeringShip.h"
#include "shell/GameController.h"
#include "tween/TweenHandle.h"

namespace mj {

class EngineeringPage;
class ScrollSnapping;
class ScrollSnappingAnimation;
class SpriteRenderer;

// The hangar: the child picks a rocket on the carousel, drags its parts onto the outline offered
// one at a time, then plugs in both fuel hoses; when the second tank is full the school follows.
class EngineeringController : public GameController {
  public:
    static constexpr float ELEMENT_RESET_SPEED = 10.0f;

    explicit EngineeringController(const JourneyStep& step);
    ~EngineeringController() override;

    void Prepare() override;
    void Dispose() override;
    void Update() override;
    void OnTouch(Node* node, Vec3 position, Vec3 delta) override;
    void OnTouchEnd(Vec3 position, Vec3 delta) override;

    void EnableNextContour();
    void NextState();

    // For tests and the autoplay bot.
    const std::vector<EngineeringElement*>& Elements() const { return _elementsList; }
    const std::optional<EngineeringContourElement>& CurrentContour() const { return _currentContourElement; }
    const EngineeringElement* HeldElement() const { return _currentElement; }
    // Answers 0 while no list is set, so it can be asked at any stage.
    size_t ContoursWaiting() const { return _contourElementsList ? _contourElementsList->size() : 0; }
    int ElementsCount() const { return _elementsCount; }
    const std::vector<std::unique_ptr<EngineeringShip>>& Ships() const { return _engineeringShips; }
    bool IsPipeSliding() const;

  protected:
    void IdleHelper() override;

  private:
    void StickToCountour(EngineeringElement& element);
    void OnLanded();
    void SlideInPipe(Pipe& pipe);
    void StickElement(Node* node);
    void UnStickElement();
    void PulsingPart(Node& part);
    static void RestoneScale(Node& node);
    void ShowSelectedShip(int shipIndex);
    void BeginAssembly(EngineeringShip& ship);
    TweenHandle EnableShipParts();
    EngineeringElement* FirstWaitingElement(EngineeringElementType type) const;
    bool IsSlidingHose(const EngineeringElement& element) const;

    std::vector<EngineeringElement*> _elementsList;
    // Borrowed, not copied: an outline taken out through this pointer is gone from the owner's
    // deque too.
    std::deque<EngineeringContourElement>* _contourElementsList = nullptr;
    EngineeringElement* _currentElement = nullptr;
    // Holds an outline of its own, not a pointer into the deque. The const members of
    // EngineeringContourElement rule out assignment, so a new outline has to go in through
    // emplace.
    std::optional<EngineeringContourElement> _currentContourElement;
    std::vector<std::unique_ptr<EngineeringShip>> _engineeringShips;
    std::unique_ptr<Pipe> _pipeLeft, _pipeRight;
    // Growing a deque at either end leaves its elements where they are, so pointers to earlier
    // entries stay valid.
    std::deque<EngineeringElement> _pipeElements;
    int _assemblyOrder = 1;
    int _elementsCount = 0;
    Node* _scrollParent = nullptr;
    SpriteRenderer* _planBackground = nullptr;
    Node* _shipsParent = nullptr;
    ScrollSnapping* _scrollSnapping = nullptr;
    std::shared_ptr<ScrollSnappingAnimation> _scrollAnimation;
    std::vector<Node*> _scrollingContours;
    Subscription* _onSelect = nullptr;
};

}  // namespace mj
