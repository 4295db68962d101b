#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "BindingCheck.h"
#include "ContentError.h"
#include "core/Node.h"

namespace mj {

class Animator;

// Content the code needs. Each returns the node or component, or throws a ContentError naming the
// full node path; while a BindingCheck runs it records the miss and returns a stand-in instead.
// Optional content is looked up with Find and checked for null where it is used.
Node& Require(const Node& parent, std::string_view path);
void RequireState(const Animator& animator, const std::string& state);
// The child at index, for content that is found by its place ("the first child of the first child").
Node& RequireChild(const Node& node, size_t index, const std::string& what);
// Any other need of the content at node, such as a clip in a list or a number of children.
void RequireThat(const Node& node, bool met, const std::string& message);

std::string ReadableTypeName(const std::type_info& type);

// The component T on node (or, inChildren, on it or below it).
template <class T>
T& RequireComponent(const Node& node, bool inChildren = false) {
    T* found = inChildren ? node.GetComponentInChildren<T>() : node.GetComponent<T>();
    if (found) return *found;
    std::string message = "\"" + node.Path() + "\" has no " + ReadableTypeName(typeid(T));
    BindingCheck* check = BindingCheck::Active();
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        if (check) {
            check->Record(node, message);
            return check->StandIn(node.Path()).AddComponent<T>();
        }
    } else {
        if (check) check->Record(node, message);
    }
    throw ContentError(message);
}

// The component T on the node at path under parent.
template <class T>
T& Require(const Node& parent, std::string_view path) {
    return RequireComponent<T>(Require(parent, path));
}

}  // namespace mj
