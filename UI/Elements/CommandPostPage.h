#pragma once

#include "UI/Elements/NamedPage.h"

namespace mj {

// The page over the command post: the home button, inside the safe area.
class CommandPostPage : public NamedPage {
  public:
    const char* PageName() const override { return "CommandPostPage"; }
    void Init(Node& page) override;
};

}  // namespace mj
