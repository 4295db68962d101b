#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Component.h"
#include "Math.h"

namespace mj {

// A node of the one scene tree. Positions are world units, rotations are Euler degrees
// (2D uses z), scales are local factors. A node owns its children and components.
class Node {
  public:
    explicit Node(std::string name = {});
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    std::string name;
    std::string tag;
    int layer = 0;

    // Active state
    bool ActiveSelf() const { return _active; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active) { _active = active; }

    // Local transform
    Vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 p) { _localPosition = p; }
    Vec3 LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Vec3 degrees) { _localRotation = degrees; }
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vec3 s) { _localScale = s; }

    // World transform
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Vec3 Rotation() const;  // world Euler angles (sum along the chain)
    void SetRotation(Vec3 worldDegrees);
    Vec3 LossyScale() const;
    Affine2 WorldMatrix() const;  // 2D: position, z rotation, x/y scale
    Vec2 TransformPoint(Vec2 local) const { return WorldMatrix().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }

    // Hierarchy
    Node* Parent() const { return _parent; }
    size_t ChildCount() const { return _children.size(); }
    Node* Child(size_t index) const;
    const std::vector<std::unique_ptr<Node>>& Children() const { return _children; }
    Node& AddChild(std::unique_ptr<Node> child);  // keeps the child's local values
    Node& AddChild(std::string childName) { return AddChild(std::make_unique<Node>(std::move(childName))); }
    // Moves this node under newParent (must not be null, nor this node or a descendant).
    void SetParent(Node* newParent, bool keepWorldPosition = true);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);  // clamped to the valid range
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(_parent ? static_cast<int>(_parent->ChildCount()) - 1 : 0); }
    bool IsDescendantOf(const Node* other) const;

    // Slash path below this node ("Ship/Parts/Head"); empty segments are skipped.
    Node* Find(std::string_view path) const;
    // First node with that name below this one (depth first, tree order), active or not.
    Node* FindDescendant(std::string_view wanted) const;
    std::string Path() const;  // names from the root, for error messages

    // A deep copy with all components and children, not attached to any parent.
    std::unique_ptr<Node> Clone() const;

    // Components
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component& Attach(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // This node first, then descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = true) const {
        if (!includeInactive && !_active) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& ch : _children)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = true) const {
        if (!includeInactive && !_active) return;
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (const auto& ch : _children) ch->GetComponentsInChildren(out, includeInactive);
    }

    // Visits this node and its descendants in tree order; return false from f to skip a subtree.
    template <class F>
    void Visit(F&& f) {
        if (!f(*this)) return;
        for (auto& ch : _children) ch->Visit(f);
    }

  private:
    std::unique_ptr<Node> Detach();

    bool _active = true;
    Vec3 _localPosition{};
    Vec3 _localRotation{};
    Vec3 _localScale{1, 1, 1};
    Node* _parent = nullptr;
    std::vector<std::unique_ptr<Node>> _children;
    std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace mj
