#pragma once

#include <memory>

#include "Objects/Pipe.h"
#include "Objects/Tank.h"
#include "scenes/cosmodrome/CosmodromeElement.h"

namespace mj {

class ParticleEmitter;

// Fuelling: the left hose comes in and is dragged onto its tank, which fills; then the right one;
// then the child takes both off again and each flies back to its holder, its tank letting off
// smoke. The step is done when both hoses are off the rocket.
class CosmodromePipeElement : public CosmodromeElement {
  public:
    static constexpr float ELEMENT_RESET_SPEED = 10.0f;
    // After a hose is back home, presses wait this long.
    static constexpr float TOUCH_END_LOCK_TIME = 1.0f;

    CosmodromePipeElement(Node& pipeLeft, Node& pipeRight, Node& rocketTankLeft, Node& rocketTankRight,
                          Node& tankDotLeft, Node& tankDotRight, ParticleEmitter& smokeShutdownLeft,
                          ParticleEmitter& smokeShutdownRight, Node& pipeLeftHolder, Node& pipeRightHolder,
                          GameController& gameController, VisitScope& visit, std::function<void()> action);
    ~CosmodromePipeElement() override;

    void Update(Vec3 position) override;
    void OnTouch(Node* node, Vec3 position, Vec3 delta) override;
    void OnTouchEnd(Vec3 position, Vec3 delta) override;
    bool CompareNode(const Node* node) const override;
    // The left hose comes in.
    void Activate() override;
    void Dispose() override;
    std::vector<Vec3> GetPositions() const override;

    const Pipe& Hose(PipeType type) const { return *PipeOf(type); }
    int PipesReset() const { return _pipesReset; }

  private:
    Pipe* PipeOf(PipeType type) const;
    void LaunchPipeAnimation(PipeType pipeType);
    void SetPipesDraggable();
    void Attach(Pipe& pipe);
    void TakeOff(Pipe& pipe);
    // On the rocket, filled, and not yet taken off: what the take-off hint points at.
    Pipe* NextToTakeOff() const;

    std::vector<std::unique_ptr<Pipe>> _pipeList;
    Tank _tankLeft;
    Tank _tankRight;
    Pipe* _currentPipe = nullptr;
    bool _isTouchEndLocked = false;
    bool _takeOffPhase = false;
    int _pipesReset = 0;
};

}  // namespace mj
