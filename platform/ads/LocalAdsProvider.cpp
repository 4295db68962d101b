#include "LocalAdsProvider.h"

#include "LocalAds.h"
#include "audio/AudioMixer.h"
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

Node& Panel(Node& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size, Color color, Vec2 pivot) {
    Node& node = parent.AddChild(name);
    node.AddComponent<RectTransform>().Set(anchor, position, size, pivot);
    node.AddComponent<Image>().color = color;
    return node;
}

void Text(Node& parent, const char* text, float size, Color color) {
    Node& node = parent.AddChild("Text");
    auto& label = node.AddComponent<Label>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
}

}  // namespace

LocalAdsProvider::LocalAdsProvider(Scene& scene) {
    BuildOverlay(scene);
}

LocalAdsProvider::~LocalAdsProvider() {
    if (IsCardShown()) CloseCard();
}

// Built last under the scene root so it draws over the game and takes every press while shown.
void LocalAdsProvider::BuildOverlay(Scene& scene) {
    _overlay = &scene.Root().AddChild("AdsOverlay");
    _overlay->AddComponent<Canvas>().referenceHeight = 1536;
    _card = &_overlay->AddChild("Interstitial");
    _card->AddComponent<Image>().color = {0.08f, 0.10f, 0.27f, 0.92f};
    Node& card =
        Panel(*_card, "Card", {0.5f, 0.5f}, {0, 0}, {1300, 860}, {0.97f, 0.98f, 0.99f, 1}, {0.5f, 0.5f});
    Text(card, "Advertisement", 110, {0.16f, 0.21f, 0.49f, 1});
    Node& close =
        Panel(card, "CloseButton", {1, 1}, {-30, -30}, {170, 170}, {0.95f, 0.33f, 0.36f, 1}, {1, 1});
    _closeClick = close.AddComponent<Button>().onClick.Subscribe([this] { CloseCard(); });
    Text(close, "X", 110, {1, 1, 1, 1});
    _card->SetActive(false);
    _banner = &Panel(*_overlay, "Banner", {0, 0}, {0, 0}, {640, 100}, {1, 0.79f, 0.24f, 1}, {0, 0});
    _banner->GetComponent<Image>()->raycastTarget = false;
    Text(*_banner, "Banner", 56, {0.4f, 0.27f, 0, 1});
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
