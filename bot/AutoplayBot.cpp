/*
 * Plays the game by itself, turning elapsed time and what the scene shows into pointer events.
 * Step is meant to run once a frame: it first sends what is left of a gesture, then follows state
 * changes, then closes an ad, and only then lets Decide pick a new action. Decide either queues a
 * tap or fills _pending through a scene player, and sets _nextAction, the moment in _inState
 * before which nothing new starts.
 */
#include "AutoplayBot.h"

#include "Gestures.h"
#include "Players.h"
#include "game/JourneyTable.h"
#include "runtime/Engine.h"
#include "ui/Image.h"

namespace mj {

namespace {
constexpr float MENU_WAIT_MIN = 1.5f, MENU_WAIT_MAX = 4.0f;
constexpr float SCENE_WAIT_MIN = 3.0f, SCENE_WAIT_MAX = 7.0f;
constexpr float MOVE_PAUSE_MIN = 1.1f, MOVE_PAUSE_MAX = 2.0f;  // between moves in a scene it knows
constexpr float STRAY_TAP_CHANCE = 0.25f, KNOWN_STRAY_TAP_CHANCE = 0.08f;
constexpr float SCENE_PATIENCE = 120;
constexpr const char* AD_CLOSE = "AdsOverlay/Interstitial/Card/CloseButton";
}  // namespace

AutoplayBot::AutoplayBot(Engine& engine, unsigned seed, int firstJourney, bool strayTaps)
    : _engine(engine),
      _random(seed * 7919u + 13u),
      _players(MakePlayers(engine, _random)),
      _journeys(firstJourney),
      _strayTaps(strayTaps) {}

void AutoplayBot::Step(float deltaTime) {
    // While events are pending, _inState stands still and a state change goes unnoticed until the
    // gesture has ended.
    if (!_pending.empty()) {
        _engine.QueuePointer(_pending.front());
        _pending.pop_front();
        return;
    }
    Game* game = _engine.GetGame();
    std::string state = game ? game->CurrentStateName() : std::string();
    if (state != _state) Enter(state);
    _inState += deltaTime;
    if (AdShown()) {
        // A child looks at the card for a moment, then closes it.
        _adSeen += deltaTime;
        // The timer restarts even if the tap found no button, so a card that stays up is tried
        // again.
        if (_adSeen > _adPatience) {
            TapNode(AD_CLOSE);
            _adSeen = 0;
            _adPatience = _random.Range(1.0f, 3.0f);
        }
        return;
    }
    if (Interactive() && _inState >= _nextAction) Decide();
}

void AutoplayBot::Enter(const std::string& state) {
    _step = FindStep(Journey(), state);
    bool menu = _step && _step->stop == JourneyStop::MainMenu;
    // The first state entered has an empty _state before it, so starting in the menu keeps
    // firstJourney; a later return counts one up.
    if (menu && !_state.empty()) ++_journeys;
    _state = state;
    _player = _step ? PlayerFor(_step->stop) : nullptr;
    _inState = 0;
    _nextAction =
        menu ? _random.Range(MENU_WAIT_MIN, MENU_WAIT_MAX) : _random.Range(SCENE_WAIT_MIN, SCENE_WAIT_MAX);
}

ScenePlayer* AutoplayBot::PlayerFor(JourneyStop stop) const {
    for (const auto& player : _players)
        if (player->Stop() == stop) return player.get();
    return nullptr;
}

bool AutoplayBot::AdShown() const {
    Node* ad = _engine.GetScene().Root().Find("AdsOverlay/Interstitial");
    return ad && ad->ActiveSelf();
}

// The overlay is clear.
bool AutoplayBot::Interactive() const {
    Node* fade = _engine.GetScene().Root().Find("UI/FadePlaceholder");
    auto* image = fade ? fade->GetComponent<Image>() : nullptr;
    // A missing node or image counts as clear.
    return !(image && image->color.a > 0.01f);
}

// A scene the bot knows is played by its player; one that takes far too long is left for home.
bool AutoplayBot::PlayScene() {
    // Once patience runs out this returns false, and Decide falls through to the hand or the home
    // button. An empty gesture still returns true, so the bot just waits and asks again.
    if (!_player || _inState > SCENE_PATIENCE) return false;
    auto gesture = _player->NextGesture(_journeys);
    _pending.assign(gesture.begin(), gesture.end());
    _nextAction = _inState + float(gesture.size()) / 30.0f + _random.Range(MOVE_PAUSE_MIN, MOVE_PAUSE_MAX);
    return true;
}

void AutoplayBot::Decide() {
    bool stray = _random.Range(0.0f, 1.0f) < (_player ? KNOWN_STRAY_TAP_CHANCE : STRAY_TAP_CHANCE);
    if (stray && _strayTaps) {
        const Screen& screen = _engine.GetScreen();
        TapAt({_random.Range(0.2f, 0.8f) * float(screen.Width()),
               _random.Range(0.3f, 0.7f) * float(screen.Height())});
        _nextAction = _inState + _random.Range(0.5f, 1.5f);
        return;
    }
    if (PlayScene()) return;
    if (Node* hand = _engine.GetScene().Find("Hand"); hand && hand->ActiveInHierarchy()) {
        Vec3 at = _engine.GetCamera().WorldToScreen(hand->Position());
        TapAt({at.x, at.y});
    } else if (_step && _step->stop == JourneyStop::MainMenu) {
        TapNode("UI/MainPage/SaveArea/PlayButton");
    } else if (_step) {
        // The button may sit at either of two paths under the page; the first one that resolves
        // takes the tap.
        for (const std::string& path : HomeButtonPaths(_step->page))
            if (TapNode(path)) break;
    }
    _nextAction = _inState + _random.Range(SCENE_WAIT_MIN, SCENE_WAIT_MAX);
}

void AutoplayBot::TapAt(Vec2 screen) {
    _engine.QueuePointer({PointerEvent::Kind::Down, screen});
    // The release waits for the next Step, so press and release are queued in separate steps.
    _pending.push_back({PointerEvent::Kind::Up, screen});
}

bool AutoplayBot::TapNode(const std::string& path) {
    auto at = _engine.NodeScreenPosition(path);
    if (!at) return false;
    TapAt(*at);
    return true;
}

}  // namespace mj
