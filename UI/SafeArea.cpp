/*
 * Turns the screen's safe rectangle into panel anchors; the stored orientation limits later refits
 * to real changes.
 */
#include "SafeArea.h"

#include "content/Require.h"
#include "core/Node.h"
#include "core/Services.h"
#include "ui/RectTransform.h"

namespace mj {

SafeArea::SafeArea(Node& area) : _rectSaveArea(&RequireComponent<RectTransform>(area)) {
    UpdateSaveZone();
    _currentOrientation = Platform().screen->CurrentOrientation();
}

void SafeArea::UpdateSaveZone() {
    const Screen& screen = *Platform().screen;
    Rect safe = screen.SafeArea();
    float w = float(screen.Width()), h = float(screen.Height());
    // Anchors are fractions of the screen: with width 1000, safe.x 50 and safe.w 900, they run
    // from 0.05 to 0.95.
    _rectSaveArea->anchorMin = {safe.x / w, safe.y / h};
    _rectSaveArea->anchorMax = {(safe.x + safe.w) / w, (safe.y + safe.h) / h};
}

void SafeArea::CheckOnChangeScreenOrientation() {
    Orientation now = Platform().screen->CurrentOrientation();
    if (now == _currentOrientation) return;
    UpdateSaveZone();
    _currentOrientation = now;
}

}  // namespace mj
