#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/Math.h"

namespace mj {

// Size in pixels from the root <svg> tag: width/height (unitless or "px"), else the viewBox size.
std::optional<Vec2> SvgPixelSize(std::string_view svgText);

// The SVG showing only the part x, y, width x height of the picture (in the pixels SvgPixelSize
// gives) at that part's size: its root tag's size and view are rewritten. Nothing for a text without
// a usable size.
std::optional<std::string> SvgPart(std::string_view svgText, float x, float y, float width, float height);

// Size in pixels from a PNG file's header bytes.
std::optional<Vec2> PngPixelSize(std::string_view fileBytes);

}  // namespace mj
