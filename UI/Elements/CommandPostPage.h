#pragma once

#include "UI/Elements/SafeAreaPage.h"

namespace mj {

// The page over the command post: the home button, inside the safe area.
class CommandPostPage : public SafeAreaPage {
  public:
    const char* PageName() const override { return "CommandPostPage"; }
};

}  // namespace mj
