#pragma once

#include <vector>

namespace mj {

class Node;
class InputComponent;

// Scene-supplied templates and references.
struct ContentHolder {
    std::vector<Node*> asteroids;  // one per AsteroidType, in that order
    Node* coin = nullptr;
    InputComponent* inputComponent = nullptr;
};

// Names the UI manager works with.
struct StaticHolder {
    static constexpr const char* UI_PARENT = "UI";
    static constexpr const char* UI_TAG = "UiElement";
    static constexpr const char* UI_ASSEMBLY = "Assets.Scripts.UI.Elements.";
};

}  // namespace mj
