#pragma once

namespace mj {

class Node;

// A page: one node under the UI root, shown during its state.
class IUiElement {
  public:
    virtual ~IUiElement() = default;
    virtual void Init(Node& page) = 0;
    virtual void Update() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

}  // namespace mj
