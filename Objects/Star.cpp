/*
 * Flashes a star with two chained tweens, 0.2 seconds down to scale 0.7 and 0.2 back to 1. The
 * flag set at the start is cleared only when the second ends, so calls in between do nothing.
 */
#include "Star.h"

#include "core/Services.h"
#include "tween/NodeTweens.h"
#include "tween/TweenManager.h"

namespace mj {

namespace {
constexpr float FLASH_SCALE = 0.7f;
constexpr float HALF_FLASH = 0.2f;
}  // namespace

void Star::Flash() {
    if (_isFlashing) return;
    _isFlashing = true;
    TweenManager& tweens = *Platform().tweens;
    tweens.Kill(_node);
    NodeTweens(tweens, &_tweens)
        .Scale(*_node, FLASH_SCALE, HALF_FLASH)
        .SetEase(Ease::Linear)
        .OnComplete([this, &tweens] {
            tweens.Kill(_node);
            NodeTweens(tweens, &_tweens)
                .Scale(*_node, 1, HALF_FLASH)
                .SetEase(Ease::Linear)
                .OnComplete([this] { _isFlashing = false; });
        });
}

}  // namespace mj
