/*
 * Looks up each path from the root and keeps the misses; repeated paths are reported repeatedly.
 */
#include "ContentCheck.h"

namespace mj {

std::vector<std::string> MissingPaths(const Node& root, const std::vector<std::string>& paths) {
    std::vector<std::string> missing;
    for (const auto& path : paths)
        if (!root.Find(path)) missing.push_back(path);
    return missing;
}

}  // namespace mj
