/*
 * Converts parsed JSON values to engine types and reports a wrong type or range through ctx.Fail,
 * which throws with the place being read. The keyed readers look their member up with Get, take
 * the caller's fallback when it finds nothing, and otherwise insist on the right type. JSON
 * numbers that become floats go through Number, so one range test covers scalars, vectors and
 * colour lists.
 */
#include "JsonRead.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace mj::json_read {

namespace {
// A null member counts as missing, so it yields the fallback. The pointer refers into j and is
// good only while j is unchanged.
const nlohmann::json* Get(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it == j.end() || it->is_null() ? nullptr : &*it;
}

std::string Expect(const char* key, const char* what) {
    return std::string("\"") + key + "\" must be " + what;
}
}  // namespace

float Number(const nlohmann::json& value, LoadContext& ctx) {
    if (!value.is_number()) ctx.Fail("expected a number, not " + value.dump());
    double d = value.get<double>();
    // Tested as a double, before narrowing: converting a double beyond float's range is undefined.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        ctx.Fail("the number " + value.dump() + " is out of range");
    return float(d);
}

float Float(const nlohmann::json& j, const char* key, float fallback, LoadContext& ctx) {
    const auto* v = Get(j, key);
    if (!v) return fallback;
    if (!v->is_number()) ctx.Fail(Expect(key, "a number"));
    return Number(*v, ctx);
}

int Int(const nlohmann::json& j, const char* key, int fallback, LoadContext& ctx) {
    const auto* v = Get(j, key);
    if (!v) return fallback;
    // 2.0 is stored as a floating-point value, so it is refused here too.
    if (!v->is_number_integer()) ctx.Fail(Expect(key, "an integer"));
    constexpr long long LOW = std::numeric_limits<int>::min(), HIGH = std::numeric_limits<int>::max();
    // The library keeps large positive integers as unsigned. Read as signed, 18446744073709551615
    // would turn into -1 and pass; 3000000000 takes the unsigned branch and fails against
    // 2147483647.
    bool fits = v->is_number_unsigned() ? v->get<unsigned long long>() <= HIGH
                                        : v->get<long long>() >= LOW && v->get<long long>() <= HIGH;
    if (!fits) ctx.Fail(Expect(key, "an integer a 32-bit int holds") + ", not " + v->dump());
    return v->get<int>();
}

bool Bool(const nlohmann::json& j, const char* key, bool fallback, LoadContext& ctx) {
    const auto* v = Get(j, key);
    if (!v) return fallback;
    if (!v->is_boolean()) ctx.Fail(Expect(key, "true or false"));
    return v->get<bool>();
}

std::string String(const nlohmann::json& j, const char* key, const std::string& fallback, LoadContext& ctx) {
    const auto* v = Get(j, key);
    if (!v) return fallback;
    if (!v->is_string()) ctx.Fail(Expect(key, "a string"));
    return v->get<std::string>();
}

Vec3 Vector(const nlohmann::json& j, const char* key, Vec3 fallback, LoadContext& ctx) {
    const auto* v = Get(j, key);
    if (!v) return fallback;
    if (!v->is_array() || v->size() < 2 || v->size() > 3) ctx.Fail(Expect(key, "[x, y] or [x, y, z]"));
    for (const auto& e : *v)
        if (!e.is_number()) ctx.Fail(Expect(key, "a list of numbers"));
    // Two elements keep the fallback's z: [1, 2] with a fallback z of 5 gives (1, 2, 5).
    return {Number((*v)[0], ctx), Number((*v)[1], ctx), v->size() == 3 ? Number((*v)[2], ctx) : fallback.z};
}

Vec2 Vector2(const nlohmann::json& j, const char* key, Vec2 fallback, LoadContext& ctx) {
    // A third element is still accepted and checked, then dropped.
    return Vector(j, key, Vec3{fallback.x, fallback.y, 0}, ctx).xy();
}

Color ParseColor(const nlohmann::json& v, LoadContext& ctx) {
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        // The length test comes first, so s[0] exists below and at most eight digits, 32 bits, are
        // parsed.
        if (s.size() != 7 && s.size() != 9) ctx.Fail("colour \"" + s + "\" must be #RRGGBB or #RRGGBBAA");
        if (s[0] != '#') ctx.Fail("colour \"" + s + "\" must start with #");
        char* end = nullptr;
        unsigned long bits = std::strtoul(s.c_str() + 1, &end, 16);
        if (*end != '\0') ctx.Fail("colour \"" + s + "\" is not hexadecimal");
        // Six digits get an opaque alpha: #FF8000 becomes 0xFF8000FF, which gives 1, 0.502, 0, 1.
        if (s.size() == 7) bits = (bits << 8) | 0xFF;
        return {float((bits >> 24) & 0xFF) / 255.f, float((bits >> 16) & 0xFF) / 255.f,
                float((bits >> 8) & 0xFF) / 255.f, float(bits & 0xFF) / 255.f};
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        // The last 1 stays as alpha when only three components are given.
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) ctx.Fail("colour components must be numbers");
            c[i] = Number(v[i], ctx);
        }
        return {c[0], c[1], c[2], c[3]};
    }
    ctx.Fail("a colour must be \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
}

Color ColorValue(const nlohmann::json& j, const char* key, Color fallback, LoadContext& ctx) {
    const auto* v = Get(j, key);
    return v ? ParseColor(*v, ctx) : fallback;
}

}  // namespace mj::json_read
