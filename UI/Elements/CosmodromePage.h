#pragma once

#include "UI/Elements/SafeAreaPage.h"

namespace mj {

// The page over the launch pad: the home button, inside the safe area.
class CosmodromePage : public SafeAreaPage {
  public:
    const char* PageName() const override { return "CosmodromePage"; }
};

}  // namespace mj
