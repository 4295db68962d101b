#pragma once

#include "ValueTween.h"
#include "core/Math.h"

namespace mj {

// Degrees that turn the shortest way round unless the end is relative.
class AngleTween : public ValueTween<float> {
  public:
    using ValueTween<float>::ValueTween;

  protected:
    void AdjustEnd(const float& start, float& end) override { end = start + DeltaAngle(start, end); }
};

}  // namespace mj
