#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace mj::sceneformat {

// Widest line the layout fills before it breaks a value over several lines.
constexpr size_t LINE_WIDTH = 100;
// Most items an array may hold and still be kept on one line.
constexpr size_t SHORT_ARRAY = 8;

// The text our scene files are kept in: keys in their written order, two-space indent, short
// arrays and small flat objects on one line where they fit, numbers in their shortest exact form.
std::string FormatJson(const nlohmann::ordered_json& value);

}  // namespace mj::sceneformat
