#pragma once

#include <functional>
#include <string_view>
#include <typeindex>

#include "tween/TweenHandle.h"

namespace mj {

class IUiElement;

// The page manager's contract, as the state switch drives it; the typed helpers live on BaseUIManager.
class IUiManager {
  public:
    virtual ~IUiManager() = default;
    virtual void ShowPage(std::type_index page) = 0;
    virtual void HideAll() = 0;
    virtual void Update() = 0;
    virtual void InputComponentState(bool state) = 0;
    // The page made for the UI node of that name; null when there is none.
    virtual IUiElement* PageNamed(std::string_view name) const = 0;
    // The overlay to opaque (out) or clear (in) over the fade's time, then action.
    virtual TweenHandle FadeOut(std::function<void()> action) = 0;
    virtual TweenHandle FadeIn(std::function<void()> action) = 0;
};

}  // namespace mj
