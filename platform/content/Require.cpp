#include "Require.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "anim/Animator.h"
#include "core/Scene.h"
#include "core/Services.h"

namespace mj {

namespace {

// True for an empty path, /a, a/ and a//b; Require counts these as missing without calling Find.
bool HasEmptySegment(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return true;
    return path.find("//") != std::string_view::npos;
}

// The scene's root has no name of its own in paths.
std::string Joined(const Node& parent, std::string_view path) {
    const Scene* scene = Platform().scene;
    // Under the scene's root, Score stays Score; under a node at Hud it becomes Hud/Score.
    std::string base = scene && &scene->Root() == &parent ? std::string() : parent.Path();
    return base.empty() ? std::string(path) : base + "/" + std::string(path);
}

}  // namespace

Node& Require(const Node& parent, std::string_view path) {
    Node* found = HasEmptySegment(path) ? nullptr : parent.Find(path);
    if (found) return *found;
    std::string full = Joined(parent, path);
    std::string message = "missing node \"" + full + "\"";
    if (BindingCheck* check = BindingCheck::Active()) {
        check->Record(parent, message);
        return check->StandIn(full);
    }
    throw ContentError(message);
}

Node& RequireChild(const Node& node, size_t index, const std::string& what) {
    if (index < node.ChildCount()) return *node.Child(index);
    std::string message = "\"" + node.Path() + "\": needs " + what + " as its child " + std::to_string(index);
    if (BindingCheck* check = BindingCheck::Active()) {
        check->Record(node, message);
        return check->StandIn(node.Path() + "/" + std::to_string(index));
    }
    throw ContentError(message);
}

void RequireState(const Animator& animator, const std::string& state) {
    const Node* node = animator.GetNode();
    // Thrown even while a BindingCheck is active, since Record needs a node.
    if (!node) throw ContentError("an animator on no node");
    RequireThat(*node, animator.HasState(state), "the animator has no state \"" + state + "\"");
}

// Under a BindingCheck this returns normally although the need is unmet, so code after the call
// must cope with that.
void RequireThat(const Node& node, bool met, const std::string& message) {
    if (met) return;
    std::string full = "\"" + node.Path() + "\": " + message;
    if (BindingCheck* check = BindingCheck::Active()) {
        check->Record(node, full);
        return;
    }
    throw ContentError(full);
}

std::string ReadableTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free. If it fails, the raw type
    // name is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    std::string text = status == 0 && name ? name.get() : type.name();
    if (text.rfind("mj::", 0) == 0) text.erase(0, 4);
    return text;
}

}  // namespace mj
