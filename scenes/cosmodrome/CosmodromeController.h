#pragma once

#include <memory>
#include <vector>

#include "Objects/StarField.h"
#include "scenes/cosmodrome/CosmodromeElement.h"
#include "shell/GameController.h"

namespace mj {

class ParticleEmitter;

// The launch pad: the child opens the rocket, sends the astronaut in, closes it, fuels both tanks,
// pushes the tower and the trap away, and the rocket lifts off into space. One element a step is
// usable, and a press goes only to it.
class CosmodromeController : public GameController {
  public:
    static constexpr float COSMODROME_IDLE_TIME = 2.15f;
    // Screen pixels above the finger where a dragged element is held.
    static constexpr float OFFSET = 50.0f;
    // The ground cloud of the lift-off billows this long.
    static constexpr float LAUNCH_SMOKE_TIME = 2.5f;

    explicit CosmodromeController(const JourneyStep& step);
    ~CosmodromeController() override;

    void Prepare() override;
    void Show() override;
    void Update() override;
    void Dispose() override;
    void OnTouch(Node* node, Vec3 position, Vec3 delta) override;
    void OnTouchEnd(Vec3 position, Vec3 delta) override;

    // For tests and the autoplay bot.
    int CurrentStep() const { return _step; }
    CosmodromeElement* Held() const { return _cosmodromeElement; }
    CosmodromeElement& Ship() const { return *_shipElement; }
    CosmodromeElement& Astronaut() const { return *_astronautElement; }
    CosmodromeElement& Pipes() const { return *_pipeElement; }
    CosmodromeElement& Tower() const { return *_towerElement; }
    CosmodromeElement& Trap() const { return *_trapElement; }
    const std::vector<std::unique_ptr<CosmodromeElement>>& Elements() const { return _elementList; }

  protected:
    void IdleHelper() override;

  private:
    void BuildElements();
    void DressAstronaut();
    void EnableNextStep();
    void OnStepComplete();
    std::function<void()> StepCallback() {
        return [this] { OnStepComplete(); };
    }

    std::vector<std::unique_ptr<CosmodromeElement>> _elementList;
    std::unique_ptr<StarField> _stars;
    CosmodromeElement* _shipElement = nullptr;
    CosmodromeElement* _astronautElement = nullptr;
    CosmodromeElement* _pipeElement = nullptr;
    CosmodromeElement* _towerElement = nullptr;
    CosmodromeElement* _trapElement = nullptr;
    CosmodromeElement* _cosmodromeElement = nullptr;
    ParticleEmitter* _launchSmoke = nullptr;
    int _step = 0;
};

}  // namespace mj
