#pragma once

#include <optional>
#include <string>

namespace mj {

// Whole file as bytes; nothing when it cannot be opened.
std::optional<std::string> ReadFileText(const std::string& path);

}  // namespace mj
