#pragma once

#include <string>

#include "core/Component.h"
#include "core/Math.h"
#include "core/RenderQueue.h"

namespace mj {

// Text laid out in its node's UI rect.
class Label : public ComponentOf<Label> {
  public:
    std::string text;
    float fontSize = 64;  // canvas units
    Color color{};
    TextAlign alignment = TextAlign::Center;

    void Draw(RenderQueue& queue) const override;
};

}  // namespace mj
