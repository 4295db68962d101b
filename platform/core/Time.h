#pragma once

namespace mj {

// Frame timing. deltaTime is scaled; unscaledDeltaTime ignores timeScale.
struct Time {
    int targetFrameRate = 30;
    float timeScale = 1.0f;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;          // scaled game seconds since start
    double unscaledTime = 0;  // real game seconds since start
    long frameCount = 0;

    void Advance(float realSeconds) {
        unscaledDeltaTime = realSeconds;
        deltaTime = realSeconds * timeScale;
        unscaledTime += realSeconds;
        time += deltaTime;
        ++frameCount;
    }
};

// Headless runs step a fixed 1/frameRate each frame.
class FixedStepClock {
  public:
    explicit FixedStepClock(int framesPerSecond = 30) : _step(1.0f / float(framesPerSecond)) {}
    float Step() const { return _step; }

  private:
    float _step;
};

}  // namespace mj
