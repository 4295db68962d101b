#pragma once

#include <string>
#include <vector>

namespace mj {

// Rasterises every picture under the sprites folder once, small, and names each that can not be
// read or draws nothing at all (a broken SVG body reads as an empty picture, not as an error).
std::vector<std::string> UndrawableSprites(const std::string& spritesDir);

}  // namespace mj
