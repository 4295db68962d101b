/*
 * Builds an index of image files by name, reading just enough of each to learn its size. The
 * constructor lists the files in sorted order and adds them one at a time, so the first bad file
 * ends the load with an error naming it. Lookups afterwards work from the map alone and do not
 * touch the disk.
 */
#include "SpriteLibrary.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "FileText.h"
#include "ImageSize.h"
#include "LoadContext.h"

namespace mj {

namespace fs = std::filesystem;

namespace {

// A side of any finite size as whole pixels; a cast to an integer would not hold the largest.
std::string WholePixels(float side) {
    // The largest float prints as 39 digits, so the buffer has room to spare.
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", double(side));
    return text;
}

constexpr float PIXELS_PER_UNIT = 100;

// A missing folder gives an empty list, not an error, so the library is then simply empty.
std::vector<std::string> ImageFiles(const std::string& directory) {
    std::vector<std::string> files;
    std::error_code error;
    if (!fs::is_directory(directory, error)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(directory)) {
        if (!entry.is_regular_file()) continue;
        auto ext = entry.path().extension().string();
        if (ext == ".svg" || ext == ".png") files.push_back(entry.path().string());
    }
    // Directory order differs between systems; sorting keeps duplicate messages stable.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

SpriteLibrary::SpriteLibrary(const std::string& directory) {
    for (auto& path : ImageFiles(directory)) Add(path);
}

void SpriteLibrary::Add(const std::string& path) {
    // Folders and extensions do not count towards the name: fx/star.svg and ui/star.png both
    // become "star", and the second one throws, naming the first.
    std::string name = fs::path(path).stem().string();
    if (auto it = _sprites.find(name); it != _sprites.end())
        throw ContentError(path + ": sprite name \"" + name + "\" is also used by " + it->second->path);
    auto bytes = ReadFileText(path);
    if (!bytes) throw ContentError(path + ": cannot read the file");
    bool svg = fs::path(path).extension() == ".svg";
    auto pixels = svg ? SvgPixelSize(*bytes) : PngPixelSize(*bytes);
    if (!pixels)
        throw ContentError(
            path + (svg ? ": the <svg> tag has no usable width/height or viewBox" : ": not a readable PNG"));
    if (pixels->x > MAX_SIDE_PIXELS || pixels->y > MAX_SIDE_PIXELS)
        throw ContentError(path + ": " + WholePixels(pixels->x) + "x" + WholePixels(pixels->y) +
                           " px is larger than " + std::to_string(MAX_SIDE_PIXELS) + " px on a side");
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->path = path;
    // Sizes are kept in world units, so an image 250 pixels wide becomes 2.5 units.
    sprite->width = pixels->x / PIXELS_PER_UNIT;
    sprite->height = pixels->y / PIXELS_PER_UNIT;
    _sprites.emplace(name, std::move(sprite));
}

SpriteRef SpriteLibrary::Get(std::string_view name) const {
    auto it = _sprites.find(std::string(name));
    return it == _sprites.end() ? nullptr : it->second;
}

std::vector<std::string> SpriteLibrary::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, sprite] : _sprites) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace mj
