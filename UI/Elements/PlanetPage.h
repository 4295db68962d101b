#pragma once

#include "UI/Elements/SafeAreaPage.h"

namespace mj {

// The page over the landing: the home button, inside the safe area.
class PlanetPage : public SafeAreaPage {
  public:
    const char* PageName() const override { return "PlanetPage"; }
};

}  // namespace mj
