#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "LoadContext.h"
#include "core/Math.h"

namespace mj::json_read {

// Small typed readers that fail with the loader's context instead of throwing json errors.
// A number must be finite and fit a float: 1e39 would otherwise become infinity and blank the world.
float Number(const nlohmann::json& value, LoadContext& ctx);
float Float(const nlohmann::json& j, const char* key, float fallback, LoadContext& ctx);
int Int(const nlohmann::json& j, const char* key, int fallback, LoadContext& ctx);
bool Bool(const nlohmann::json& j, const char* key, bool fallback, LoadContext& ctx);
std::string String(const nlohmann::json& j, const char* key, const std::string& fallback, LoadContext& ctx);
// [x, y] or [x, y, z]
Vec3 Vector(const nlohmann::json& j, const char* key, Vec3 fallback, LoadContext& ctx);
Vec2 Vector2(const nlohmann::json& j, const char* key, Vec2 fallback, LoadContext& ctx);
// "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1
Color ColorValue(const nlohmann::json& j, const char* key, Color fallback, LoadContext& ctx);
Color ParseColor(const nlohmann::json& value, LoadContext& ctx);

}  // namespace mj::json_read
