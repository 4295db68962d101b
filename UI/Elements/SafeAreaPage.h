#pragma once

#include "UI/Elements/NamedPage.h"

namespace mj {

// A scene page whose buttons (the home button, at least) sit in its "SafeArea" child.
class SafeAreaPage : public NamedPage {
  public:
    void Init(Node& page) override;
};

}  // namespace mj
