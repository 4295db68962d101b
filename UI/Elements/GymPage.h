#pragma once

#include "UI/Elements/BarPage.h"
#include "anim/Animator.h"
#include "content/Require.h"

namespace mj {

// The gym's page: the home button (wired by the UI manager) and the bar of the distance run.
class GymPage : public BarPage {
  public:
    const char* PageName() const override { return "GymPage"; }
    static constexpr const char* FLAG_WAVE = "Wave";

    void Init(Node& page) override {
        BarPage::Init(page);
        _flag = &RequireComponent<Animator>(Require(page, "ProgressBar/Flag"));
        RequireState(*_flag, FLAG_WAVE);
    }
    // A hidden page puts the flag back still for the next visit.
    void Hide() override {
        _flag->Reset();
        BarPage::Hide();
    }
    void FillProgressBar(float distance, float maxDistance) { SetFill(distance, maxDistance); }
    // The goal's flag waves when the runner reaches it.
    void WaveFlag() { _flag->Play(FLAG_WAVE); }
    Animator& FlagAnimator() const { return *_flag; }

  private:
    Animator* _flag = nullptr;
};

}  // namespace mj
