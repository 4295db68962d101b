#pragma once

namespace mj {

// The layout side of a carousel: what the input side steps and how long a step takes.
class IScrollAnimation {
  public:
    virtual ~IScrollAnimation() = default;
    virtual int GetCurrentIndex() const = 0;
    virtual float TransitionDuration() const = 0;
    virtual void NextElement() = 0;
    virtual void PreviousElement() = 0;
};

}  // namespace mj
