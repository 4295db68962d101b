#pragma once

#include "UI/Elements/NamedPage.h"

namespace mj {

// The page over the launch pad: the home button, inside the safe area.
class CosmodromePage : public NamedPage {
  public:
    const char* PageName() const override { return "CosmodromePage"; }
    void Init(Node& page) override;
};

}  // namespace mj
