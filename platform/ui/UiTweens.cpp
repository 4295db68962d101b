#include "UiTweens.h"

#include "Image.h"
#include "RectTransform.h"
#include "tween/TweenManager.h"

namespace mj {

namespace {

// A widget's field lives as long as its node, which is the tween's target.
TweenHandle FieldTo(TweenManager& manager, const Component& widget, float& field, float to, float duration) {
    return manager.To<float>(
        widget.GetNode(), [&field] { return field; }, [&field](float v) { field = v; }, to, duration);
}

}  // namespace

TweenHandle UiTweens::AnchorPosX(RectTransform& rect, float to, float duration) {
    return Keep(FieldTo(_manager, rect, rect.anchoredPosition.x, to, duration));
}

TweenHandle UiTweens::AnchorPosY(RectTransform& rect, float to, float duration) {
    return Keep(FieldTo(_manager, rect, rect.anchoredPosition.y, to, duration));
}

TweenHandle UiTweens::Fill(Image& image, float to, float duration) {
    return Keep(FieldTo(_manager, image, image.fillAmount, to, duration));
}

}  // namespace mj
