#pragma once

#include <vector>

#include "scenes/dressing/DressingContourElement.h"
#include "scenes/dressing/DressingElement.h"
#include "shell/GameController.h"

namespace mj {

class DressingRoomPage;
class ParticleEmitter;

// The dressing room: the child drags the eight suit pieces onto their outlines on the astronaut,
// in any order; a piece let go anywhere else flies home. When all are on, the command post follows.
class DressingController : public GameController {
  public:
    static constexpr float ELEMENT_RESET_SPEED = 10.0f;
    static constexpr float NEXT_STATE_DELAY = 1.5f;
    static constexpr int HELD_ORDER = 50;
    static constexpr int ELEMENTS_COUNT = DRESSING_ELEMENT_TYPE_COUNT;
    // Every piece put on makes the astronaut hop this high and land again after HOP_TIME.
    static constexpr float HOP_HEIGHT = 0.25f;
    static constexpr float HOP_TIME = 0.3f;
    // While it waits the astronaut breathes: the body and the pieces on swell this much and back
    // once a period, each about its own middle, so nothing moves out of place.
    static constexpr float BREATH_DEPTH = 0.015f;
    static constexpr float BREATH_PERIOD = 2.6f;

    explicit DressingController(const JourneyStep& step);
    ~DressingController() override;

    void Dispose() override;
    void Update() override;
    void OnTouch(Node* node, Vec3 position, Vec3 delta) override;
    void OnTouchEnd(Vec3 position, Vec3 delta) override;

    void NextState();

    // For tests and the autoplay bot.
    const std::vector<DressingElement>& Elements() const { return _elementsList; }
    const DressingElement* HeldElement() const { return _currentElement; }
    const DressingContourElement* CurrentContour() const { return _currentContourElement; }
    int AssemblyOrder() const { return _assemblyOrder; }

  protected:
    void IdleHelper() override;

  private:
    void ShowAstronaut(Node& oldLook);
    void StickElement(Node* node);
    void UnStickElement();
    void StickToCountour(DressingElement& element);
    void OnArrived(DressingElement& element);
    void Hop();
    void HopNode(Node& node, Vec3 rest);
    void Breathe(float deltaTime);
    void RestScales();

    std::vector<DressingElement> _elementsList;
    std::vector<DressingContourElement> _contourElementsList;
    Node* _contour = nullptr;
    Node* _body = nullptr;
    Vec3 _bodyRest{};
    Vec3 _bodyRestScale{1, 1, 1};
    float _breathTime = 0;
    ParticleEmitter* _sparkle = nullptr;
    DressingElement* _currentElement = nullptr;
    const DressingContourElement* _currentContourElement = nullptr;
    int _assemblyOrder = 1;
    DressingRoomPage* _page = nullptr;
};

}  // namespace mj
