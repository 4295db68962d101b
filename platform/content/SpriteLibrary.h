#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Sprite.h"

namespace mj {

// Every *.svg and *.png under a folder (subfolders too), by file stem. Names must be unique.
class SpriteLibrary {
  public:
    // Larger art is a mistake in the file, and rasterising it would take gigabytes.
    static constexpr int MAX_SIDE_PIXELS = 8192;

    SpriteLibrary() = default;
    // Throws ContentError on a duplicate name, a file whose size cannot be read or one larger than
    // MAX_SIDE_PIXELS on a side.
    explicit SpriteLibrary(const std::string& directory);

    SpriteRef Get(std::string_view name) const;  // nullptr when missing
    size_t Count() const { return _sprites.size(); }
    std::vector<std::string> Names() const;  // sorted

  private:
    void Add(const std::string& path);

    std::unordered_map<std::string, SpriteRef> _sprites;
};

}  // namespace mj
