/*
 * Builds the pages found in the scene from the journey table, switches between them and runs the
 * fade overlay. The constructor pairs each tagged node with its page object and wires a home
 * button on all but the main menu. Showing one page hides the rest. A finished fade-in arms the
 * home buttons, and the first press disarms them and asks the state controller for the menu.
 */
#include "BaseUIManager.h"

#include <typeinfo>

#include "UI/Elements/NamedPage.h"
#include "content/Require.h"
#include "core/Node.h"
#include "core/Scene.h"
#include "core/Services.h"
#include "runtime/Trace.h"
#include "shell/ContentHolder.h"
#include "shell/GameManager.h"
#include "shell/StateController.h"
#include "tween/TweenManager.h"
#include "ui/Button.h"
#include "ui/Image.h"

namespace mj {

namespace {

void TracePage(const IUiElement& page) {
    if (Trace* t = Platform().trace) {
        std::string name = typeid(page).name();
        // typeid names differ between compilers, so a NamedPage's own name replaces it in the
        // trace.
        if (const auto* named = dynamic_cast<const NamedPage*>(&page)) name = named->PageName();
        t->Emit(TraceRecord("page").Add("name", name));
    }
}

}  // namespace

std::unique_ptr<IUiElement> BaseUIManager::CreatePage(const std::string& key) const {
    // Keys are the assembly prefix plus the page name; each match makes a new page, and an unknown
    // key gives null.
    for (const auto& step : _journey)
        if (key == StaticHolder::UI_ASSEMBLY + std::string(step.page)) return step.makePage();
    return nullptr;
}

BaseUIManager::BaseUIManager(JourneyTable journey) : _journey(journey) {
    Node& root = Require(Platform().scene->Root(), StaticHolder::UI_PARENT);
    _inputComponent = &Require(root, "InputComponent");
    _inputComponent->SetActive(false);
    _placeholder = &RequireComponent<Image>(Require(root, "FadePlaceholder"), true);
    for (const auto& child : root.Children()) {
        // Untagged children, such as the input component or the overlay, may sit among the pages
        // and are passed over.
        if (child->tag != StaticHolder::UI_TAG) continue;
        auto page = CreatePage(StaticHolder::UI_ASSEMBLY + child->name);
        RequireThat(*child, page != nullptr, "is tagged as a page, but no page has that name");
        if (!page) continue;
        // Page and node name are pushed together, so index i means the same page in both lists;
        // PageNamed relies on this.
        elementsList.push_back(std::move(page));
        _pageNames.push_back(child->name);
        elementsList.back()->Init(*child);
        if (child->name != StepOf(_journey, JourneyStop::MainMenu).page) WireHomeButton(*child);
    }
    // Every stop needs its page; the scene would be stuck behind the fade without it.
    for (const auto& step : _journey) {
        Node& node = Require(root, step.page);
        RequireThat(node, node.tag == StaticHolder::UI_TAG, "is a page, but not tagged \"UiElement\"");
    }
}

BaseUIManager::~BaseUIManager() = default;

void BaseUIManager::WireHomeButton(Node& page) {
    Node* home = page.Find("HomeButton");
    // The button may hang on the page itself or in its "SafeArea"; the second lookup is a required
    // one.
    Button& button = home ? RequireComponent<Button>(*home) : Require<Button>(page, "SafeArea/HomeButton");
    _homeClicks.push_back(button.onClick.Subscribe([this] { OnHomeClick(); }));
}

void BaseUIManager::ShowPage(std::type_index page) {
    for (auto& e : elementsList) {
        const auto& element = *e;  // clang warns about typeid of an expression with side effects
        // Compares the exact class, so a page derived from the requested type is hidden, unlike in
        // the template overload, which uses dynamic_cast. If nothing matches, every page ends up
        // hidden.
        if (std::type_index(typeid(element)) == page) {
            e->Show();
            TracePage(*e);
        } else {
            e->Hide();
        }
    }
}

IUiElement* BaseUIManager::PageNamed(std::string_view name) const {
    for (size_t i = 0; i < _pageNames.size(); ++i)
        if (_pageNames[i] == name) return elementsList[i].get();
    return nullptr;
}

void BaseUIManager::HideAll() {
    for (auto& e : elementsList) e->Hide();
}

void BaseUIManager::Update() {
    for (auto& e : elementsList)
        if (e) e->Update();
}

void BaseUIManager::InputComponentState(bool state) {
    _inputComponent->SetActive(state);
}

TweenHandle BaseUIManager::Fade(float alpha, std::function<void()> action, bool armsHome) {
    TweenManager& tweens = *Platform().tweens;
    // Ends the previous fade first; otherwise two tweens would write the same alpha.
    tweens.Kill(_placeholder);
    Image* image = _placeholder;
    return _fades.Add(tweens
                          .To<float>(
                              image, [image] { return image->color.a; },
                              [image](float a) { image->color.a = a; }, alpha, FADE_DURATION)
                          .OnComplete([this, action = std::move(action), armsHome] {
                              // The action runs before the home button is armed, so a press cannot
                              // start a return to the menu until the action is done.
                              if (action) action();
                              if (armsHome) _canHomeDown = true;
                          }));
}

TweenHandle BaseUIManager::FadeOut(std::function<void()> action) {
    // Alpha 1 makes the overlay opaque.
    return Fade(1, std::move(action), false);
}

TweenHandle BaseUIManager::FadeIn(std::function<void()> action) {
    // Alpha 0 clears the overlay.
    return Fade(0, std::move(action), true);
}

void BaseUIManager::OnHomeClick() {
    if (!_canHomeDown) return;
    // Disarmed before the state changes, so a second press is ignored until another fade-in has
    // finished.
    _canHomeDown = false;
    GameManager::Instance->stateController->SetState(JourneyStop::MainMenu);
}

}  // namespace mj
