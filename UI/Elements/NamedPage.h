#pragma once

#include "UI/IUiElement.h"

namespace mj {

// A page that shows and hides its node; scene pages build on it.
class NamedPage : public IUiElement {
  public:
    void Init(Node& page) override { _page = &page; }
    void Update() override {}
    void Show() override;
    void Hide() override;
    virtual const char* PageName() const = 0;
    Node* PageNode() const { return _page; }

  protected:
    Node* _page = nullptr;
};

}  // namespace mj
