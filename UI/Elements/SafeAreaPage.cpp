/*
 * Stores the page, then fits its required SafeArea child.
 */
#include "SafeAreaPage.h"

#include "content/Require.h"

namespace mj {

void SafeAreaPage::Init(Node& page) {
    NamedPage::Init(page);
    KeepInSafeArea(Require(page, "SafeArea"));
}

}  // namespace mj
