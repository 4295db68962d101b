#include "NamedPage.h"

#include "core/Node.h"

namespace mj {

void NamedPage::Show() {
    _page->SetActive(true);
}

void NamedPage::Hide() {
    _visit.End();
    _page->SetActive(false);
}

}  // namespace mj
