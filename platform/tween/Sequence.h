#pragma once

#include <memory>
#include <vector>

#include "Tween.h"

namespace mj {

// Tweens laid out on one time line and played as a single tween. Its ease (Linear by default)
// bends the whole time line. Nested tweens keep their own ease, delay and loops (endless counts once);
// speed-based has no effect inside a sequence. Build it before its first update.
class Sequence : public Tween {
  public:
    Sequence();

    void Insert(float time, std::unique_ptr<Tween> tween);
    void Append(std::unique_ptr<Tween> tween);
    void Join(std::unique_ptr<Tween> tween);  // starts with the last appended or joined one
    void Prepend(std::unique_ptr<Tween> tween);
    void AppendInterval(float seconds);
    void PrependInterval(float seconds);

    bool Involves(const void* target) const override;
    void KillNested(const void* target) override;
    void VisitNested(const std::function<void(Tween&)>& visit) override;

  protected:
    void OnStart() override;
    void Apply(float eased, int loop) override;
    void OnLoopBegin(int loop) override;
    void OnKilled() override;

  private:
    struct Slot {
        float start = 0;
        std::unique_ptr<Tween> tween;
    };
    void Place(float start, std::unique_ptr<Tween> tween);
    void Shift(float seconds);
    void PlayForward(float time);
    void PlayBackward(float time);

    std::vector<Slot> _slots;
    float _end = 0;        // where Append puts the next tween
    float _lastStart = 0;  // where Join puts the next tween
    float _time = -1;      // time line position, -1 before the start of a loop
};

}  // namespace mj
