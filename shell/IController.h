#pragma once

#include "core/Math.h"

namespace mj {

class Node;

// What the state controller drives in every scene controller.
class IController {
  public:
    virtual ~IController() = default;
    virtual void Update() = 0;
    virtual void Idle() = 0;
    virtual void UnlockTimer() = 0;
    virtual void LockTimer() = 0;
    virtual void Prepare() = 0;
    virtual void Show() = 0;
    virtual void Dispose() = 0;
    virtual void OnDragging(Vec2 position, Vec3 delta) = 0;
    virtual void OnTouch(Node* node, Vec3 position, Vec3 delta) = 0;
    virtual void OnTouchEnd(Vec3 position, Vec3 delta) = 0;
    virtual bool InputComponentState() const = 0;
    // The window changed size (desktop): refit what depends on the screen's shape.
    virtual void OnScreenResize() = 0;
    // The class name, for the trace ("SchoolController").
    virtual const char* Name() const = 0;
};

}  // namespace mj
