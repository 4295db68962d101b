#pragma once

#include "core/Screen.h"

namespace mj {

class Node;
class RectTransform;

// Keeps a stretching panel inside the screen's safe area, refitted when the orientation changes.
class SafeArea {
  public:
    explicit SafeArea(Node& area);
    void UpdateSaveZone();
    void CheckOnChangeScreenOrientation();

  private:
    RectTransform* _rectSaveArea;
    Orientation _currentOrientation;
};

}  // namespace mj
