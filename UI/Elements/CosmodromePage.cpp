/*
 * Does the common page set-up first, then fits the required "SafeArea" child to the safe area.
 */
#include "CosmodromePage.h"

#include "content/Require.h"

namespace mj {

void CosmodromePage::Init(Node& page) {
    NamedPage::Init(page);
    KeepInSafeArea(Require(page, "SafeArea"));
}

}  // namespace mj
