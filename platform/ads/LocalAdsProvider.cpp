#include "LocalAdsProvider.h"

#include <system_error>
#include <vector>

#include "LocalAds.h"
#include "audio/AudioMixer.h"
#include "content/SpriteLibrary.h"
#include "core/Scene.h"
#include "core/Services.h"
#include "core/Time.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/RectTransform.h"

namespace mj {

namespace {

const Color NAVY{0.118f, 0.165f, 0.353f, 1};       // the game's deep blue, #1E2A5A
const Color BACKDROP{0.08f, 0.10f, 0.27f, 0.92f};  // dims the paused game behind the card

// Where a UI node sits in its parent, in canvas units.
struct Placement {
    Vec2 anchor;
    Vec2 position;
    Vec2 size;
    Vec2 pivot;
};

const Placement CARD{{0.5f, 0.5f}, {0, 0}, {1300, 860}, {0.5f, 0.5f}};
// 200 canvas units are 2 world units on a 4:3 screen and 2.25 on wider ones: at least the 1.8 a
// small finger needs, even while pressed (0.92).
const Placement CLOSE{{1, 1}, {-40, -40}, {200, 200}, {1, 1}};
const Placement CARD_MARK{{0, 1}, {56, -56}, {150, 80}, {0, 1}};
const Placement BANNER{{0, 0}, {0, 0}, {640, 100}, {0, 0}};
const Placement BANNER_MARK{{0, 0.5f}, {24, 0}, {90, 48}, {0, 0.5f}};

Node& Panel(Node& parent, const char* name, const Placement& at, SpriteRef sprite) {
    Node& node = parent.AddChild(name);
    node.AddComponent<RectTransform>().Set(at.anchor, at.position, at.size, at.pivot);
    node.AddComponent<Image>().sprite = std::move(sprite);
    return node;
}

// Advertising shown to children is marked: a small plate with the word in the game's font.
void AdMark(Node& parent, const Placement& at, float fontSize, const SpriteLibrary& sprites) {
    Node& plate = Panel(parent, "AdLabel", at, sprites.Get("AdLabel"));
    plate.GetComponent<Image>()->raycastTarget = false;
    auto& label = plate.AddChild("Text").AddComponent<Label>();
    label.text = "Ad";
    label.fontSize = fontSize;
    label.color = NAVY;
}

}  // namespace

LocalAdsProvider::LocalAdsProvider(Scene& scene, const SpriteLibrary& sprites) {
    BuildOverlay(scene, sprites);
}

LocalAdsProvider::~LocalAdsProvider() {
    if (IsCardShown()) CloseCard();
}

// Built last under the scene root so it draws over the game and takes every press while shown.
void LocalAdsProvider::BuildOverlay(Scene& scene, const SpriteLibrary& sprites) {
    _overlay = &scene.Root().AddChild("AdsOverlay");
    _overlay->AddComponent<Canvas>().referenceHeight = 1536;
    BuildCard(sprites);
    BuildBanner(sprites);
}

void LocalAdsProvider::BuildCard(const SpriteLibrary& sprites) {
    _card = &_overlay->AddChild("Interstitial");
    _card->AddComponent<Image>().color = BACKDROP;
    Node& card = Panel(*_card, "Card", CARD, sprites.Get("AdCard"));
    AdMark(card, CARD_MARK, 52, sprites);
    Node& close = Panel(card, "CloseButton", CLOSE, sprites.Get("AdClose"));
    _closeClick = close.AddComponent<Button>().onClick.Subscribe([this] { CloseCard(); });
    _card->SetActive(false);
}

// A strip that never takes a press: the game under it stays playable.
void LocalAdsProvider::BuildBanner(const SpriteLibrary& sprites) {
    _banner = &Panel(*_overlay, "Banner", BANNER, sprites.Get("AdBanner"));
    _banner->GetComponent<Image>()->raycastTarget = false;
    AdMark(*_banner, BANNER_MARK, 32, sprites);
    _banner->SetActive(false);
}

void LocalAdsProvider::Initialize(std::function<void()> onComplete) {
    Schedule(0, _token, std::move(onComplete));
}

std::unique_ptr<InterstitialAd> LocalAdsProvider::CreateInterstitial(const std::string&) {
    return std::make_unique<LocalInterstitial>(*this);
}

std::unique_ptr<BannerView> LocalAdsProvider::CreateBanner(const std::string&) {
    return std::make_unique<LocalBanner>(*this);
}

std::unique_ptr<RewardedAd> LocalAdsProvider::CreateRewarded(const std::string&) {
    return std::make_unique<LocalRewarded>(*this);
}

void LocalAdsProvider::Schedule(float seconds, std::weak_ptr<void> owner, std::function<void()> step) {
    _pending.push_back({seconds, std::move(owner), std::move(step)});
}

void LocalAdsProvider::Update(float realSeconds) {
    std::vector<Pending> due;
    for (auto it = _pending.begin(); it != _pending.end();) {
        it->remaining -= realSeconds;
        if (it->remaining <= 0) {
            due.push_back(std::move(*it));
            it = _pending.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& p : due)
        if (!p.owner.expired()) p.step();
}

bool LocalAdsProvider::IsCardShown() const {
    return _card->ActiveSelf();
}

void LocalAdsProvider::ShowCard(std::function<void()> onClose) {
    _onClose = std::move(onClose);
    _card->SetActive(true);
    if (Time* time = Platform().time) {
        _savedTimeScale = time->timeScale;
        time->timeScale = 0;
    }
    if (AudioMixer* audio = Platform().audio) audio->Pause(true);
}

void LocalAdsProvider::CloseCard() {
    _card->SetActive(false);
    if (Time* time = Platform().time) time->timeScale = _savedTimeScale;
    if (AudioMixer* audio = Platform().audio) audio->Pause(false);
    // The close arrives from the button's click; the handler runs after this frame's input.
    auto onClose = std::move(_onClose);
    _onClose = nullptr;
    Schedule(0, _token, [onClose] {
        if (onClose) onClose();
    });
}

void LocalAdsProvider::SetBannerVisible(bool visible) {
    _banner->SetActive(visible);
}

}  // namespace mj
