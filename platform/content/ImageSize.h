#pragma once

#include <optional>
#include <string_view>

#include "core/Math.h"

namespace mj {

// Size in pixels from the root <svg> tag: width/height (unitless or "px"), else the viewBox size.
std::optional<Vec2> SvgPixelSize(std::string_view svgText);

// Size in pixels from a PNG file's header bytes.
std::optional<Vec2> PngPixelSize(std::string_view fileBytes);

}  // namespace mj
