#pragma once

#include <array>
#include <memory>
#include <vector>

#include "shell/IController.h"
#include "shell/IState.h"
#include "shell/SFXType.h"

namespace mj {

class BaseUIManager;
class SpacePool;

// Holds the current state and its controller and switches scenes behind the fade overlay.
// Every controller that stops being current is disposed exactly once, at the next opaque moment,
// also when a switch is interrupted by another one.
class StateController {
  public:
    std::unique_ptr<SpacePool> spacePool;

    explicit StateController(BaseUIManager& uiManager);
    ~StateController();

    void SetState(std::unique_ptr<IState> state);
    void Update();
    void OnScreenResize();
    IController* CurrentController() const { return _controller.get(); }
    IState* CurrentState() const { return _state.get(); }

  private:
    void OnOpaque();
    void OnClear();

    BaseUIManager* _uiManager;
    std::unique_ptr<IController> _controller;
    std::unique_ptr<IState> _state;
    const std::array<SFXType, 4> _successSFX{SFXType::Success1, SFXType::Success2, SFXType::Success3,
                                             SFXType::Success4};
    // Controllers no longer current and not yet disposed, oldest first.
    std::vector<std::unique_ptr<IController>> _leaving;
};

}  // namespace mj
