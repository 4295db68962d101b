#pragma once

#include <memory>

#include "UI/Elements/NamedPage.h"
#include "UI/SafeArea.h"
#include "core/Event.h"

namespace mj {

class Button;
class Node;

// The menu's page: a pulsing play button that starts the journey and the music and effects switches.
class MainPage : public NamedPage {
  public:
    const char* PageName() const override { return "MainPage"; }
    void Init(Node& page) override;
    void Update() override;
    void Show() override;

    Button& PlayButton() const { return *_playButton; }

  private:
    void ChangeButtonBackground(Button& button, bool state);
    void OnPlayButtonClick();
    void OnMusicButtonClick();
    void OnSFXButtonClick();

    Button* _sfxButton = nullptr;
    Button* _musicButton = nullptr;
    Button* _playButton = nullptr;
    std::unique_ptr<SafeArea> _saveArea;
    Subscription _sfxClick, _musicClick, _playClick;
};

}  // namespace mj
