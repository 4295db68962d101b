#pragma once

#include "UI/Elements/NamedPage.h"

namespace mj {

// The page over its scene; shows and hides with the state, home button wired by the UI manager.
class DressingRoomPage : public NamedPage {
  public:
    const char* PageName() const override { return "DressingRoomPage"; }
};

}  // namespace mj
