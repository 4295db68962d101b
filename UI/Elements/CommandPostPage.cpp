/*
 * Runs the common page set-up, then keeps the required "SafeArea" child inside the safe area.
 */
#include "CommandPostPage.h"

#include "content/Require.h"

namespace mj {

void CommandPostPage::Init(Node& page) {
    NamedPage::Init(page);
    KeepInSafeArea(Require(page, "SafeArea"));
}

}  // namespace mj
