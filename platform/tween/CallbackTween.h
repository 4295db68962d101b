#pragma once

#include <functional>

#include "Tween.h"

namespace mj {

// Calls a function at the end of each loop: a delayed call, a repeating timer, a sequence callback.
class CallbackTween : public Tween {
  public:
    CallbackTween(float seconds, std::function<void()> call);

  protected:
    void Apply(float, int) override {}
    void OnLoopEnd(int) override;

  private:
    std::function<void()> _call;
};

}  // namespace mj
