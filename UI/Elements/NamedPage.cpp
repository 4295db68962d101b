/*
 * Shows and hides a page's node and ends what the visit started. Tweens made through ReplaceTweens
 * are registered with the visit, so Hide stops them before switching the node off.
 */
#include "NamedPage.h"

#include "core/Node.h"
#include "core/Services.h"
#include "tween/TweenManager.h"

namespace mj {

void NamedPage::Update() {
    if (_safeArea) _safeArea->CheckOnChangeScreenOrientation();
}

void NamedPage::KeepInSafeArea(Node& area) {
    _safeArea = std::make_unique<SafeArea>(area);
}

void NamedPage::Show() {
    _page->SetActive(true);
}

UiTweens NamedPage::ReplaceTweens(const Node& node) {
    Platform().tweens->Kill(&node);
    return UiTweens(*Platform().tweens, &_visit.Tweens());
}

void NamedPage::Hide() {
    _visit.End();
    _page->SetActive(false);
}

}  // namespace mj
