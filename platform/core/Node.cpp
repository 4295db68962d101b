/*
 * Keeps the scene tree: ownership runs down through the child lists, while plain parent pointers
 * lead back up. Only local values are stored; world position, rotation and scale are worked out by
 * walking up the parents on each call, so moving a parent needs no update below it. The world
 * setters convert back to local values through the current parent, which is why reparenting reads
 * the world values before the move and writes them after it.
 */
#include "Node.h"

#include <cassert>

namespace mj {

Node::Node(std::string name_) : name(std::move(name_)) {}
Node::~Node() = default;

// One inactive ancestor is enough to make the whole subtree inactive, whatever its own flags say.
bool Node::ActiveInHierarchy() const {
    for (const Node* n = this; n; n = n->_parent)
        if (!n->_active) return false;
    return true;
}

Affine2 Node::WorldMatrix() const {
    Affine2 local = Affine2::TRS(_localPosition.xy(), _localRotation.z, {_localScale.x, _localScale.y});
    return _parent ? _parent->WorldMatrix() * local : local;
}

Vec3 Node::Position() const {
    if (!_parent) return _localPosition;
    // x and y go through the parent's full 2D matrix, but z is only scaled and offset. Under a
    // parent at (10, 0, 5), turned 90 degrees and scaled by 2, local (1, 0, 3) lands at (10, 2,
    // 11).
    Vec2 p = _parent->TransformPoint(_localPosition.xy());
    float z = _parent->Position().z + _localPosition.z * _parent->LossyScale().z;
    return {p.x, p.y, z};
}

void Node::SetPosition(Vec3 world) {
    if (!_parent) {
        _localPosition = world;
        return;
    }
    Vec2 p = _parent->InverseTransformPoint(world.xy());
    float sz = _parent->LossyScale().z;
    // With a parent z scale of zero no local z can reach the wanted depth, so 0 is stored.
    float z = sz == 0 ? 0 : (world.z - _parent->Position().z) / sz;
    _localPosition = {p.x, p.y, z};
}

Vec3 Node::Rotation() const {
    return _parent ? _parent->Rotation() + _localRotation : _localRotation;
}

void Node::SetRotation(Vec3 worldDegrees) {
    _localRotation = _parent ? worldDegrees - _parent->Rotation() : worldDegrees;
}

Vec3 Node::LossyScale() const {
    if (!_parent) return _localScale;
    Vec3 p = _parent->LossyScale();
    return {p.x * _localScale.x, p.y * _localScale.y, p.z * _localScale.z};
}

Node* Node::Child(size_t index) const {
    return index < _children.size() ? _children[index].get() : nullptr;
}

Node& Node::AddChild(std::unique_ptr<Node> child) {
    assert(child && !child->_parent);
    child->_parent = this;
    _children.push_back(std::move(child));
    return *_children.back();
}

std::unique_ptr<Node> Node::Detach() {
    if (!_parent) return nullptr;
    auto& siblings = _parent->_children;
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
        if (it->get() == this) {
            // Ownership is taken out before the erase; otherwise erasing the slot would destroy
            // this node.
            std::unique_ptr<Node> self = std::move(*it);
            siblings.erase(it);
            _parent = nullptr;
            return self;
        }
    }
    return nullptr;
}

bool Node::IsDescendantOf(const Node* other) const {
    for (const Node* n = _parent; n; n = n->_parent)
        if (n == other) return true;
    return false;
}

void Node::SetParent(Node* newParent, bool keepWorldPosition) {
    assert(newParent && newParent != this && !newParent->IsDescendantOf(this));
    if (newParent == _parent) return;
    // Read while the old parent is still linked, since Detach clears it and these would then
    // return local values.
    Vec3 pos = Position(), rot = Rotation(), scale = LossyScale();
    std::unique_ptr<Node> self = Detach();
    if (!self) return;  // only nodes in a tree can move; roots stay where they are
    newParent->AddChild(std::move(self));
    if (!keepWorldPosition) return;
    SetPosition(pos);
    SetRotation(rot);
    Vec3 ps = newParent->LossyScale();
    // World scale 6 under a parent scale of 3 becomes local 2. On an axis where the parent's scale
    // is zero, the world value is kept as the local one.
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    _localScale = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
}

int Node::SiblingIndex() const {
    if (!_parent) return 0;
    auto& s = _parent->_children;
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& s = _parent->_children;
    int from = SiblingIndex();
    int to = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
    if (from == to) return;
    std::unique_ptr<Node> self = std::move(s[from]);
    s.erase(s.begin() + from);
    // The index is right even though the erase shifted later siblings: moving A to 2 in A B C D
    // leaves B C D, and inserting there gives B C A D.
    s.insert(s.begin() + to, std::move(self));
}

// Each segment takes the first child of that name and does not go back to try a later sibling with
// the same name. An empty path returns this node.
Node* Node::Find(std::string_view path) const {
    const Node* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (segment.empty()) continue;
        const Node* next = nullptr;
        for (const auto& ch : current->_children)
            if (ch->name == segment) {
                next = ch.get();
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Node*>(current);
}

Node* Node::FindDescendant(std::string_view wanted) const {
    for (const auto& ch : _children) {
        // A child's whole subtree is searched before its next sibling, so a deep match can win
        // over a direct child further on.
        if (ch->name == wanted) return ch.get();
        if (Node* n = ch->FindDescendant(wanted)) return n;
    }
    return nullptr;
}

std::string Node::Path() const {
    // The root's name is left out unless the node is the root itself, so the result reads like a
    // path for Find on the root.
    return _parent && _parent->_parent ? _parent->Path() + "/" + name : name;
}

std::unique_ptr<Node> Node::Clone() const {
    auto copy = std::make_unique<Node>(name);
    copy->tag = tag;
    copy->layer = layer;
    copy->_active = _active;
    copy->_localPosition = _localPosition;
    copy->_localRotation = _localRotation;
    copy->_localScale = _localScale;
    // Children come before components, so OnAttach on a clone already sees the copied values and
    // subtree. The copy has no parent of its own at that point.
    for (const auto& ch : _children) copy->AddChild(ch->Clone());
    for (const auto& c : _components) copy->Attach(c->Clone());
    return copy;
}

Component& Node::Attach(std::unique_ptr<Component> component) {
    // Set before OnAttach, which can then reach the node through GetNode. The component must not
    // be null.
    component->_node = this;
    _components.push_back(std::move(component));
    _components.back()->OnAttach();
    return *_components.back();
}

}  // namespace mj
