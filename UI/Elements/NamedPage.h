#pragma once

#include <memory>

#include "UI/SafeArea.h"
#include "shell/IUiElement.h"
#include "tween/VisitScope.h"
#include "ui/UiTweens.h"

namespace mj {

// A page that shows and hides its node; scene pages build on it. What a page starts through
// Visit() while it is shown dies when it is hidden.
class NamedPage : public IUiElement {
  public:
    void Init(Node& page) override { _page = &page; }
    // Refits the safe area, where the page keeps one.
    void Update() override;
    void Show() override;
    void Hide() override;
    virtual const char* PageName() const = 0;
    Node* PageNode() const { return _page; }

  protected:
    VisitScope& Visit() { return _visit; }
    // The page's buttons stay inside the screen's safe area (a notch never hides them).
    void KeepInSafeArea(Node& area);
    // A widget's new tween replaces those its node runs, which end without completing.
    UiTweens ReplaceTweens(const Node& node);

    Node* _page = nullptr;

  private:
    VisitScope _visit;
    std::unique_ptr<SafeArea> _safeArea;
};

}  // namespace mj
