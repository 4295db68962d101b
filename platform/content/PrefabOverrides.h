#pragma once

#include <nlohmann/json.hpp>

#include "LoadContext.h"

namespace mj {

// Changes a prefab's node data before it is built. overrides maps a slash path below the prefab's
// node ("" for the node itself) to node keys that replace the prefab's values; its "components"
// list changes fields of the node's first component of each "type" named, never adds one.
void ApplyPrefabOverrides(nlohmann::json& node, const nlohmann::json& overrides, LoadContext& ctx);

}  // namespace mj
