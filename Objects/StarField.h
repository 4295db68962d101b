#pragma once

#include <memory>
#include <vector>

#include "Objects/Star.h"

namespace mj {

class Node;

// A scene's background stars, one per child of the node given: each time flashTime has passed,
// one star picked at random flashes.
class StarField {
  public:
    StarField(Node& stars, float flashTime);

    // Counts the frame's seconds; a field without stars does nothing.
    void Update(float deltaTime);
    const std::vector<std::unique_ptr<Star>>& Stars() const { return _starList; }

  private:
    std::vector<std::unique_ptr<Star>> _starList;
    float _flashTime;
    float _starFlashTimer = 0;
};

}  // namespace mj
