/*
 * Edits a prefab's JSON in place, so that the node builder reads the changed values as if the file
 * had held them. Each path is walked down through written children, the change's keys are checked,
 * and then whole keys are replaced, except for components, which are changed field by field. The
 * caller must pass its own copy of the node, because edits made before a failure stay in it.
 */
#include "PrefabOverrides.h"

#include <string>

#include "KeyCheck.h"

namespace mj {

using nlohmann::json;

namespace {

// A child written out in the prefab's file; nodes that an include or another prefab makes can not be
// reached, since what they hold is only known once built.
json* WrittenChild(json& node, const std::string& name) {
    auto children = node.find("children");
    if (children == node.end() || !children->is_array()) return nullptr;
    // The first child with the name wins when siblings share one.
    for (auto& child : *children) {
        if (!child.is_object() || child.contains("include") || child.contains("prefab")) continue;
        if (auto it = child.find("name"); it != child.end() && *it == name) return &child;
    }
    return nullptr;
}

// Walks one name per turn: for a/b it looks up a, moves start to 2, then looks up b. An empty path
// skips the loop and gives root itself; a missing child ends the walk with nullptr.
json* NodeAt(json& root, const std::string& path) {
    json* at = &root;
    size_t start = 0;
    while (at && start < path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        at = WrittenChild(*at, path.substr(start, slash - start));
        start = slash + 1;
    }
    return at;
}

void OverrideComponents(json& node, const std::string& path, const json& changes, LoadContext& ctx) {
    if (!changes.is_array()) ctx.Fail("override \"" + path + "\": \"components\" must be a list");
    for (const auto& change : changes) {
        std::string type = change.is_object() ? change.value("type", std::string()) : std::string();
        if (type.empty()) ctx.Fail("override \"" + path + "\": each component needs its \"type\"");
        json* target = nullptr;
        if (auto list = node.find("components"); list != node.end() && list->is_array())
            for (auto& component : *list)
                if (!target && component.is_object() && component.value("type", "") == type)
                    target = &component;
        if (!target) ctx.Fail("override \"" + path + "\": the node has no \"" + type + "\" component");
        // Replaces whole fields, so a nested object or list is not merged with the old one. The
        // type is written back too, unchanged.
        for (const auto& field : change.items()) (*target)[field.key()] = field.value();
    }
}

}  // namespace

void ApplyPrefabOverrides(json& node, const json& overrides, LoadContext& ctx) {
    if (!overrides.is_object()) ctx.Fail("\"overrides\" must map node paths to changes");
    for (const auto& [path, changes] : overrides.items()) {
        json* target = NodeAt(node, path);
        if (!target) ctx.Fail("override \"" + path + "\" names no node of the prefab");
        if (!changes.is_object()) ctx.Fail("override \"" + path + "\" must be an object of node keys");
        // The name and children keys are not accepted here; a use gives those beside its
        // overrides.
        CheckKeys(changes, {"active", "tag", "layer", "position", "rotation", "scale", "components"}, ctx,
                  "override key");
        // A null value is stored as null, which the json_read functions treat as missing.
        for (const auto& [key, value] : changes.items()) {
            if (key == "components")
                OverrideComponents(*target, path, value, ctx);
            else
                (*target)[key] = value;
        }
    }
}

}  // namespace mj
