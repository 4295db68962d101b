/*
 * Runs the menu's three buttons against the shared GameManager. A click on a switch flips a flag
 * in the player profile, passes it to the sound manager, saves it and recolours the button, so
 * that profile, sound and picture agree. Show reads the same flags again and restarts the play
 * button's pulse. A click on play locks that button and hands control to the state controller.
 */
#include "MainPage.h"

#include "audio/AudioSource.h"
#include "content/Require.h"
#include "core/Node.h"
#include "core/Services.h"
#include "shell/GameManager.h"
#include "shell/PlayerController.h"
#include "shell/SoundManager.h"
#include "shell/StateController.h"
#include "tween/NodeTweens.h"
#include "tween/TweenManager.h"
#include "ui/Button.h"
#include "ui/Image.h"

namespace mj {

namespace {
constexpr float PULSE_SCALE = 0.9f;
constexpr float PULSE_TIME = 0.8f;
constexpr float ENGINE_VOLUME = 0.3f;
}  // namespace

void MainPage::Init(Node& page) {
    _page = &page;
    _sfxButton = &Require<Button>(page, "SaveArea/SFXButton");
    _sfxClick = _sfxButton->onClick.Subscribe([this] { OnSFXButtonClick(); });
    _musicButton = &Require<Button>(page, "SaveArea/MusicButton");
    _musicClick = _musicButton->onClick.Subscribe([this] { OnMusicButtonClick(); });
    _playButton = &Require<Button>(page, "SaveArea/PlayButton");
    _playClick = _playButton->onClick.Subscribe([this] { OnPlayButtonClick(); });
    _saveArea = std::make_unique<SafeArea>(Require(page, "SaveArea"));
}

void MainPage::Update() {
    _saveArea->CheckOnChangeScreenOrientation();
}

void MainPage::Show() {
    _page->SetActive(true);
    Node& play = *_playButton->GetNode();
    // The last visit may have cut the pulse at a smaller scale, so it begins again from full size.
    play.SetLocalScale({1, 1, 1});
    // The pulse repeats without end: from 1 down to 0.9 in 0.8 seconds, then back up in another
    // 0.8. It belongs to the visit, so hiding the page stops it.
    Visit().Nodes().Scale(play, PULSE_SCALE, PULSE_TIME).SetLoops(-1, LoopType::Yoyo);
    _playButton->interactable = true;
    const PlayerController& profile = *GameManager::Instance->playerController;
    ChangeButtonBackground(*_musicButton, profile.isMusicEnabled);
    ChangeButtonBackground(*_sfxButton, profile.isSFXEnabled);
}

void MainPage::ChangeButtonBackground(Button& button, bool state) {
    // A button without an Image keeps its look; otherwise "off" is half grey at full opacity.
    if (auto* image = button.GetNode()->GetComponent<Image>())
        image->color = state ? Color{1, 1, 1, 1} : Color{0.5f, 0.5f, 0.5f, 1};
}

void MainPage::OnPlayButtonClick() {
    // A second press would ask for the next stop again, so the button stays locked until Show.
    _playButton->interactable = false;
    GameManager& gm = *GameManager::Instance;
    gm.soundManager->PlaySFX(SFXType::Click);
    // The stop after the menu: the journey's first scene.
    gm.stateController->SetState(gm.stateController->NextStop(JourneyStop::MainMenu));
}

void MainPage::OnMusicButtonClick() {
    GameManager& gm = *GameManager::Instance;
    gm.soundManager->PlaySFX(SFXType::Click);
    PlayerController& profile = *gm.playerController;
    profile.isMusicEnabled = !profile.isMusicEnabled;
    gm.soundManager->SetMusicState(profile.isMusicEnabled);
    // Saved after the flip, so the stored profile holds the new value.
    profile.SaveData();
    if (profile.isMusicEnabled) gm.soundManager->PlayMusic();
    ChangeButtonBackground(*_musicButton, profile.isMusicEnabled);
}

void MainPage::OnSFXButtonClick() {
    GameManager& gm = *GameManager::Instance;
    SoundManager& sound = *gm.soundManager;
    sound.PlaySFX(SFXType::Click);
    PlayerController& profile = *gm.playerController;
    profile.isSFXEnabled = !profile.isSFXEnabled;
    sound.SetSFXState(profile.isSFXEnabled);
    profile.SaveData();
    if (profile.isSFXEnabled) {
        sound.sfxChannel->Play();
        // Started with effects off, the menu never gave the engine its clip: start it now.
        if (!sound.reservSfxChannel->clip) {
            sound.ReservPlayLoopSFX(SFXType::RocketEngine1);
            sound.reservSfxChannel->volume = ENGINE_VOLUME;
        } else {
            // The clip is already in place, so the channel plays it at the volume it has.
            sound.reservSfxChannel->Play();
        }
    } else {
        // The engine loop has a channel of its own, so both have to be stopped.
        sound.sfxChannel->Stop();
        sound.reservSfxChannel->Stop();
    }
    ChangeButtonBackground(*_sfxButton, profile.isSFXEnabled);
}

}  // namespace mj
