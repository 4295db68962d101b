#pragma once

#include <memory>

namespace mj {

class Node;
class RenderQueue;

// Something attached to a node. Components live as long as their node (the whole run).
class Component {
  public:
    virtual ~Component() = default;
    Node* GetNode() const { return _node; }

    // A deep copy for template instancing; the copy is attached to the new node afterwards.
    virtual std::unique_ptr<Component> Clone() const = 0;

    // Called once the component sits on its node (also on clones).
    virtual void OnAttach() {}

    // Components that draw submit their primitives here; only called on active nodes.
    virtual void Draw(RenderQueue&) const {}

    bool enabled = true;

  private:
    friend class Node;
    Node* _node = nullptr;
};

// CRTP helper: a copyable component gets Clone() for free.
template <class Derived>
class ComponentOf : public Component {
  public:
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace mj
