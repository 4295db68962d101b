#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "AdsService.h"

namespace mj {

class Node;
class Scene;
class SpriteLibrary;

// The built-in advertising service: no network and no identifiers. Each placement "loads" after a
// short delay; the interstitial is a card with a close button over the paused game, the banner a
// strip at the bottom-left, both marked "Ad" and drawn with the Ad* sprites beside the UI's own.
// Every event is raised from Update, on the main loop.
class LocalAdsProvider : public AdsService {
  public:
    static constexpr float LOAD_DELAY = 1.0f;

    // The cards are drawn with the content's Ad* sprites; plain panels where the library has none.
    LocalAdsProvider(Scene& scene, const SpriteLibrary& sprites);
    ~LocalAdsProvider() override;

    void Initialize(std::function<void()> onComplete) override;
    std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
    std::unique_ptr<BannerView> CreateBanner(const std::string& unitId) override;
    std::unique_ptr<RewardedAd> CreateRewarded(const std::string& unitId) override;
    void Update(float realSeconds) override;

    // Runs step on the main loop after the given real seconds, unless the owner token has expired.
    void Schedule(float seconds, std::weak_ptr<void> owner, std::function<void()> step);
    // The full-screen card: shows it, pauses the game, and calls onClose when the child closes it.
    void ShowCard(std::function<void()> onClose);
    void SetBannerVisible(bool visible);
    bool IsCardShown() const;
    Node& Overlay() const { return *_overlay; }

  private:
    struct Pending {
        float remaining;
        std::weak_ptr<void> owner;
        std::function<void()> step;
    };
    void BuildOverlay(Scene& scene, const SpriteLibrary& sprites);
    void BuildCard(const SpriteLibrary& sprites);
    void BuildBanner(const SpriteLibrary& sprites);
    void CloseCard();

    Node* _overlay = nullptr;
    Node* _card = nullptr;
    Node* _banner = nullptr;
    std::vector<Pending> _pending;
    std::function<void()> _onClose;
    Subscription _closeClick;
    float _savedTimeScale = 1;
    std::shared_ptr<int> _token = std::make_shared<int>(0);
};

}  // namespace mj
