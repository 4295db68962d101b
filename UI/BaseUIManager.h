#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "core/Event.h"
#include "shell/IUiElement.h"
#include "shell/IUiManager.h"
#include "shell/Journey.h"
#include "tween/TweenHandle.h"
#include "tween/TweenScope.h"

namespace mj {

class Image;
class Node;

// Discovers the pages under "UI", shows one page per state, fades the overlay between scenes,
// switches the touch surface and turns a home-button press into a return to the menu.
class BaseUIManager : public IUiManager {
  public:
    static constexpr float FADE_DURATION = 1.2f;

    // Builds a page for every stop of the journey from its row.
    explicit BaseUIManager(JourneyTable journey);
    ~BaseUIManager() override;

    void ShowPage(std::type_index page) override;
    void HideAll() override;
    void Update() override;

    template <class T>
    void ShowPage() {
        for (auto& e : elementsList) dynamic_cast<T*>(e.get()) ? e->Show() : e->Hide();
    }
    template <class T>
    void HidePage() {
        if (T* page = GetElement<T>()) page->Hide();
    }
    template <class T>
    void ShowPopup() {
        if (T* page = GetElement<T>()) page->Show();
    }
    template <class T>
    void HidePopup() {
        if (T* page = GetElement<T>()) page->Hide();
    }
    template <class T>
    T* GetElement() const {
        for (const auto& e : elementsList)
            if (auto* t = dynamic_cast<T*>(e.get())) return t;
        return nullptr;
    }

    void InputComponentState(bool state) override;
    IUiElement* PageNamed(std::string_view name) const override;
    TweenHandle FadeOut(std::function<void()> action) override;
    TweenHandle FadeIn(std::function<void()> action) override;
    bool CanHomeDown() const { return _canHomeDown; }
    const Image& Placeholder() const { return *_placeholder; }

    // The page classes by registry key (the assembly prefix and the node name).
    std::unique_ptr<IUiElement> CreatePage(const std::string& key) const;

  protected:
    std::vector<std::unique_ptr<IUiElement>> elementsList;

  private:
    TweenHandle Fade(float alpha, std::function<void()> action, bool armsHome);
    void WireHomeButton(Node& page);
    void OnHomeClick();

    JourneyTable _journey;
    std::vector<std::string> _pageNames;  // the node of each page of elementsList
    Image* _placeholder = nullptr;
    Node* _inputComponent = nullptr;
    bool _canHomeDown = false;
    std::vector<Subscription> _homeClicks;
    TweenScope _fades;
};

}  // namespace mj
