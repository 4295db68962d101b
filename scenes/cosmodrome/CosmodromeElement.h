#pragma once

#include <functional>
#include <vector>

#include "core/Math.h"

namespace mj {

class GameController;
class Node;
class SoundManager;
class VisitScope;

// One of the launch pad's interactive things. The controller makes it usable in its step, routes
// presses on it to it, feeds it the drag point every frame while it is held and hears from it
// through OnStepComplete when its task is done. What it starts belongs to the visit it is given.
class CosmodromeElement {
  public:
    CosmodromeElement(GameController& gameController, VisitScope& visit);
    virtual ~CosmodromeElement() = default;
    CosmodromeElement(const CosmodromeElement&) = delete;
    CosmodromeElement& operator=(const CosmodromeElement&) = delete;

    bool CanUse = false;
    std::function<void()> OnStepComplete;

    // Every frame while held; position is the drag point in world units.
    virtual void Update(Vec3 position) = 0;
    // Positions in screen pixels.
    virtual void OnTouch(Node* node, Vec3 position, Vec3 delta) = 0;
    virtual void OnTouchEnd(Vec3 position, Vec3 delta) = 0;
    virtual bool CompareNode(const Node* node) const = 0;
    // What the element does by itself when its step starts; most do nothing.
    virtual void Activate() {}
    // Puts its nodes back for the next visit.
    virtual void Dispose() = 0;
    // Where the idle hint starts and, for a drag, where it ends.
    virtual std::vector<Vec3> GetPositions() const = 0;

  protected:
    static SoundManager& Sound();
    void StepComplete() const {
        if (OnStepComplete) OnStepComplete();
    }

    std::function<void()> LockTimer;
    std::function<void()> UnlockTimer;
    VisitScope& _visit;
};

}  // namespace mj
