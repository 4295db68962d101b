#pragma once

#include <array>
#include <memory>
#include <vector>

#include "core/Event.h"
#include "shell/IController.h"
#include "shell/IState.h"
#include "shell/Journey.h"
#include "shell/SFXType.h"

namespace mj {

class IUiManager;
class SpacePool;

// Holds the current state and its controller and switches scenes behind the fade overlay.
// Every controller that stops being current is disposed exactly once, at the next opaque moment,
// also when a switch is interrupted by another one. States are built from the journey's rows.
class StateController {
  public:
    // The menu's and the flight's shared pool; made with the game, which keeps it.
    SpacePool* spacePool;

    StateController(IUiManager& uiManager, JourneyTable journey, SpacePool* pool);
    ~StateController();

    void SetState(std::unique_ptr<IState> state);
    // Builds the stop's state (and so its controller) from its row and switches to it.
    void SetState(JourneyStop stop);
    JourneyStop NextStop(JourneyStop stop) const { return mj::NextStop(_journey, stop); }
    JourneyTable Journey() const { return _journey; }
    IUiManager& Pages() const { return *_uiManager; }
    void Update();
    void OnScreenResize();
    // The game ends: every controller still alive is disposed once, the current one last. Also
    // done when the state controller goes.
    void Close();
    IController* CurrentController() const { return _controller.get(); }
    // The current controller and those left but not disposed yet.
    int LiveControllers() const { return int(_leaving.size()) + (_controller ? 1 : 0); }
    IState* CurrentState() const { return _state.get(); }

    // Raised as a controller becomes current and right after it is disposed, so that a test can
    // count every instance's life; the game itself listens to neither.
    Event<const IController&> OnCurrent;
    Event<const IController&> OnDisposed;

  private:
    void OnOpaque();
    void OnClear();
    void Dispose(std::vector<std::unique_ptr<IController>> controllers);

    IUiManager* _uiManager;
    JourneyTable _journey;
    std::unique_ptr<IController> _controller;
    std::unique_ptr<IState> _state;
    const std::array<SFXType, 4> _successSFX{SFXType::Success1, SFXType::Success2, SFXType::Success3,
                                             SFXType::Success4};
    // Controllers no longer current and not yet disposed, oldest first.
    std::vector<std::unique_ptr<IController>> _leaving;
};

}  // namespace mj
