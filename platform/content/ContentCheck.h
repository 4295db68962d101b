#pragma once

#include <string>
#include <vector>

#include "core/Node.h"

namespace mj {

// The slash paths (relative to root) that name no node, in the order given.
std::vector<std::string> MissingPaths(const Node& root, const std::vector<std::string>& paths);

}  // namespace mj
