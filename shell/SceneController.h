#pragma once

#include <algorithm>

#include "shell/GameController.h"

namespace mj {

// A scene name usable as a template argument.
template <size_t N>
struct SceneName {
    char text[N];
    constexpr SceneName(const char (&s)[N]) { std::copy(s, s + N, text); }
};

// The plain base controller over the scene node named Node, for scenes without logic of their own yet.
template <SceneName Node>
class SceneController : public GameController {
  public:
    SceneController() : GameController(Node.text) {}
};

}  // namespace mj
