#pragma once

#include <string_view>

#include "Node.h"

namespace mj {

// The one scene tree. Its root is an unnamed node that holds the top-level nodes.
class Scene {
  public:
    Node& Root() { return _root; }
    const Node& Root() const { return _root; }
    // First node with this name anywhere in the scene (tree order), active or not.
    Node* Find(std::string_view name) const { return _root.FindDescendant(name); }

  private:
    Node _root{""};
};

}  // namespace mj
