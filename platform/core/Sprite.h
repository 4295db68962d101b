#pragma once

#include <memory>
#include <string>

#include "Math.h"

namespace mj {

// A picture from assets/sprites: its source file and its size in world units.
// The renderer rasterises it at the density the screen needs.
struct Sprite {
    std::string name;  // file stem, e.g. "Moon"
    std::string path;  // full path of the SVG or PNG
    float width = 1;   // world units (100 px of authored art per unit)
    float height = 1;
    Vec2 pivot{0.5f, 0.5f};  // 0..1 from the lower-left corner
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace mj
