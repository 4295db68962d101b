#include "ImageSize.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace mj {

namespace {

bool IsSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// The text between "<svg" and its closing '>', skipping comments, doctypes and processing instructions.
std::optional<std::string_view> RootTag(std::string_view text) {
    size_t at = 0;
    while ((at = text.find('<', at)) != std::string_view::npos) {
        std::string_view rest = text.substr(at);
        if (rest.substr(0, 4) == "<!--") {
            size_t end = text.find("-->", at);
            if (end == std::string_view::npos) return std::nullopt;
            at = end + 3;
            continue;
        }
        if (rest.size() > 4 && rest.substr(0, 4) == "<svg" &&
            (IsSpace(rest[4]) || rest[4] == '>' || rest[4] == '/')) {
            size_t end = rest.find('>');
            if (end == std::string_view::npos) return std::nullopt;
            return rest.substr(4, end - 4);
        }
        at += 1;
    }
    return std::nullopt;
}

// Where name="..." or name='...' sits inside a tag: the offsets of the name and of the value and its
// length, matching whole attribute names only.
struct AttributeSpan {
    size_t name = 0, value = 0, length = 0;
    size_t End() const { return value + length + 1; }  // past the closing quote
};

std::optional<AttributeSpan> FindAttribute(std::string_view tag, std::string_view name) {
    size_t at = 0;
    while ((at = tag.find(name, at)) != std::string_view::npos) {
        bool startsWord = at == 0 || IsSpace(tag[at - 1]);
        size_t start = at;
        size_t i = at + name.size();
        at = i;
        if (!startsWord) continue;
        while (i < tag.size() && IsSpace(tag[i])) ++i;
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && IsSpace(tag[i])) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        char quote = tag[i];
        size_t end = tag.find(quote, i + 1);
        if (end == std::string_view::npos) return std::nullopt;
        return AttributeSpan{start, i + 1, end - i - 1};
    }
    return std::nullopt;
}

std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    auto span = FindAttribute(tag, name);
    if (!span) return std::nullopt;
    return tag.substr(span->value, span->length);
}

// "120", "120.5px" or " 120 px"; relative units such as "%" or "em" give nothing.
std::optional<float> Length(std::string_view value) {
    std::string s(value);
    char* end = nullptr;
    float v = std::strtof(s.c_str(), &end);
    if (end == s.c_str() || !(v > 0) || !std::isfinite(v)) return std::nullopt;
    std::string_view unit(end);
    while (!unit.empty() && IsSpace(unit.front())) unit.remove_prefix(1);
    while (!unit.empty() && IsSpace(unit.back())) unit.remove_suffix(1);
    if (!unit.empty() && unit != "px") return std::nullopt;
    return v;
}

// x, y, width, height.
std::optional<std::array<float, 4>> ViewBox(std::string_view value) {
    std::string s(value);
    for (char& c : s)
        if (c == ',') c = ' ';
    std::array<float, 4> numbers{};
    const char* p = s.c_str();
    for (float& n : numbers) {
        char* end = nullptr;
        n = std::strtof(p, &end);
        if (end == p || !std::isfinite(n)) return std::nullopt;
        p = end;
    }
    if (!(numbers[2] > 0 && numbers[3] > 0)) return std::nullopt;
    return numbers;
}

std::optional<Vec2> ViewBoxSize(std::string_view value) {
    auto box = ViewBox(value);
    if (!box) return std::nullopt;
    return Vec2{(*box)[2], (*box)[3]};
}

std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", double(v));
    return text;
}

}  // namespace

std::optional<Vec2> SvgPixelSize(std::string_view svgText) {
    // XML holds no NUL; SDL_image's parser stops at one, so it would read another picture than the
    // one sized here (and leak what it made of it).
    if (svgText.find('\0') != std::string_view::npos) return std::nullopt;
    auto tag = RootTag(svgText);
    if (!tag) return std::nullopt;
    // 0 stands for a side that is missing or in a unit we cannot size.
    auto side = [&](std::string_view name) {
        auto value = Attribute(*tag, name);
        return value ? Length(*value).value_or(0.f) : 0.f;
    };
    float w = side("width"), h = side("height");
    if (w > 0 && h > 0) return Vec2{w, h};
    auto viewBox = Attribute(*tag, "viewBox");
    auto box = viewBox ? ViewBoxSize(*viewBox) : std::nullopt;
    if (!box) return std::nullopt;
    // One side given: keep the viewBox's aspect, which may be one no float holds.
    Vec2 size = w > 0 ? Vec2{w, w * box->y / box->x} : h > 0 ? Vec2{h * box->x / box->y, h} : *box;
    if (!(std::isfinite(size.x) && std::isfinite(size.y) && size.x > 0 && size.y > 0)) return std::nullopt;
    return size;
}

std::optional<std::string> SvgPart(std::string_view svgText, float x, float y, float width, float height) {
    auto tag = RootTag(svgText);
    auto own = SvgPixelSize(svgText);
    if (!tag || !own || !(width > 0 && height > 0)) return std::nullopt;
    auto viewBoxText = Attribute(*tag, "viewBox");
    auto box = viewBoxText ? ViewBox(*viewBoxText) : std::nullopt;
    std::array<float, 4> view = box.value_or(std::array<float, 4>{0, 0, own->x, own->y});
    float kx = view[2] / own->x, ky = view[3] / own->y;
    std::string root(*tag);
    for (std::string_view name : {"width", "height", "viewBox", "preserveAspectRatio"})
        if (auto span = FindAttribute(root, name)) root.erase(span->name, span->End() - span->name);
    // Width and viewBox width written alike keep the picture's own scale exactly.
    std::string w = Number(width * kx), h = Number(height * ky);
    std::string sizing = " width=\"" + Number(width) + "\" height=\"" + Number(height) + "\" viewBox=\"" +
                         Number(view[0] + x * kx) + " " + Number(view[1] + y * ky) + " " + w + " " + h +
                         "\" preserveAspectRatio=\"none\"";
    bool selfClosing = !root.empty() && root.back() == '/';
    root.insert(selfClosing ? root.size() - 1 : root.size(), sizing);
    size_t at = size_t(tag->data() - svgText.data());
    return std::string(svgText.substr(0, at)) + root + std::string(svgText.substr(at + tag->size()));
}

std::optional<Vec2> PngPixelSize(std::string_view bytes) {
    static constexpr std::string_view SIGNATURE = "\x89PNG\r\n\x1a\n";
    if (bytes.size() < 24 || bytes.substr(0, 8) != SIGNATURE || bytes.substr(12, 4) != "IHDR")
        return std::nullopt;
    auto readU32 = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    uint32_t w = readU32(16), h = readU32(20);
    if (w == 0 || h == 0) return std::nullopt;
    return Vec2{static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace mj
