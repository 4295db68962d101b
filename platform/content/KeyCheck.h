#pragma once

#include <initializer_list>
#include <string_view>

#include <nlohmann/json.hpp>

#include "LoadContext.h"

namespace mj {

// Fails on the first key of object that is not in allowed, so typos in content do not pass silently.
void CheckKeys(const nlohmann::json& object, std::initializer_list<std::string_view> allowed,
               LoadContext& ctx, std::string_view what = "key");

}  // namespace mj
