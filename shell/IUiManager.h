#pragma once

#include <functional>
#include <typeindex>

#include "tween/TweenHandle.h"

namespace mj {

// The page manager's contract, as the state switch drives it; the typed helpers live on BaseUIManager.
class IUiManager {
  public:
    virtual ~IUiManager() = default;
    virtual void ShowPage(std::type_index page) = 0;
    virtual void HideAll() = 0;
    virtual void Update() = 0;
    virtual void InputComponentState(bool state) = 0;
    // The overlay to opaque (out) or clear (in) over the fade's time, then action.
    virtual TweenHandle FadeOut(std::function<void()> action) = 0;
    virtual TweenHandle FadeIn(std::function<void()> action) = 0;
};

}  // namespace mj
