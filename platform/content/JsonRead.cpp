#include "JsonRead.h"

#include <cstdlib>

namespace mj::json_read {

namespace {
const nlohmann::json* Get(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it == j.end() || it->is_null() ? nullptr : &*it;
}

std::string Expect(const char* key, const char* what) {
    return std::string("\"") + key + "\" must be " + what;
}
}  // namespace

float Float(const nlohmann::json& j, const char* key, float fallback, LoadContext& ctx) {
    const auto* v = Get(j, key);
    if (!v) return fallback;
    if (!v->is_number()) ctx.Fail(Expect(key, "a number"));
    return v->get<float>();
}

int Int(const nlohmann::json& j, const char* key, int fallback, LoadContext& ctx) {
    const auto* v = Get(j, key);
    if (!v) return fallback;
    if (!v->is_number_integer()) ctx.Fail(Expect(key, "an integer"));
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
    for (auto& e : *v)
        if (!e.is_number()) ctx.Fail(Expect(key, "a list of numbers"));
    return {(*v)[0].get<float>(), (*v)[1].get<float>(), v->size() == 3 ? (*v)[2].get<float>() : fallback.z};
}

Vec2 Vector2(const nlohmann::json& j, const char* key, Vec2 fallback, LoadContext& ctx) {
    return Vector(j, key, Vec3{fallback.x, fallback.y, 0}, ctx).xy();
}

Color ParseColor(const nlohmann::json& v, LoadContext& ctx) {
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        if (s.size() != 7 && s.size() != 9) ctx.Fail("colour \"" + s + "\" must be #RRGGBB or #RRGGBBAA");
        if (s[0] != '#') ctx.Fail("colour \"" + s + "\" must start with #");
        char* end = nullptr;
        unsigned long bits = std::strtoul(s.c_str() + 1, &end, 16);
        if (*end != '\0') ctx.Fail("colour \"" + s + "\" is not hexadecimal");
        if (s.size() == 7) bits = (bits << 8) | 0xFF;
        return {((bits >> 24) & 0xFF) / 255.f, ((bits >> 16) & 0xFF) / 255.f, ((bits >> 8) & 0xFF) / 255.f,
                (bits & 0xFF) / 255.f};
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) ctx.Fail("colour components must be numbers");
            c[i] = v[i].get<float>();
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
