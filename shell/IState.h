#pragma once

#include <memory>
#include <typeindex>

#include "shell/Journey.h"

namespace mj {

class IController;

// One visit of a scene: its controller and the class of the page shown meanwhile.
class IState {
  public:
    virtual ~IState() = default;
    virtual IController* GetController() = 0;
    // Hands the controller over to the state controller, which keeps it while it is live.
    virtual std::unique_ptr<IController> TakeController() = 0;
    virtual std::type_index GetPage() const = 0;
    virtual const char* Name() const = 0;
};

// The shared shape of the nine states: the controller is built from the stop's row first, then the
// page class is recorded, then (for counted scenes) a scene start is counted.
template <class Controller, class Page>
class StateOf : public IState {
  public:
    explicit StateOf(const JourneyStep& step);
    IController* GetController() override { return _raw; }
    std::unique_ptr<IController> TakeController() override { return std::move(_controller); }
    std::type_index GetPage() const override { return _page; }
    const char* Name() const override { return _name; }

  private:
    std::unique_ptr<IController> _controller;
    IController* _raw;
    std::type_index _page;
    const char* _name;
};

void CountSceneStart();

template <class Controller, class Page>
StateOf<Controller, Page>::StateOf(const JourneyStep& step)
    : _controller(std::make_unique<Controller>(step)),
      _raw(_controller.get()),
      _page(typeid(Page)),
      _name(step.state) {
    if (step.countsStart) CountSceneStart();
}

}  // namespace mj
