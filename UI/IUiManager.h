#pragma once

#include <typeindex>

namespace mj {

class IUiElement;

// The page manager's contract; the typed helpers live on BaseUIManager.
class IUiManager {
  public:
    virtual ~IUiManager() = default;
    virtual void ShowPage(std::type_index page) = 0;
    virtual void HideAll() = 0;
    virtual void Update() = 0;
};

}  // namespace mj
