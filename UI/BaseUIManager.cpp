#include "BaseUIManager.h"

#include <typeinfo>
#include <unordered_map>

#include "UI/Elements/CommandPostPage.h"
#include "UI/Elements/CosmodromePage.h"
#include "UI/Elements/DressingRoomPage.h"
#include "UI/Elements/EngineeringPage.h"
#include "UI/Elements/GymPage.h"
#include "UI/Elements/MainPage.h"
#include "UI/Elements/PlanetPage.h"
#include "UI/Elements/SchoolPage.h"
#include "UI/Elements/SpacePage.h"
#include "core/Node.h"
#include "core/Scene.h"
#include "core/Services.h"
#include "runtime/Trace.h"
#include "scenes/main_menu/MainMenuState.h"
#include "shell/ContentHolder.h"
#include "shell/GameManager.h"
#include "shell/StateController.h"
#include "tween/TweenManager.h"
#include "ui/Button.h"
#include "ui/Image.h"

namespace mj {

namespace {

using Factory = std::unique_ptr<IUiElement> (*)();

template <class T>
std::unique_ptr<IUiElement> Make() {
    return std::make_unique<T>();
}

const std::unordered_map<std::string, Factory>& Registry() {
    static const std::unordered_map<std::string, Factory> registry = [] {
        std::string prefix = StaticHolder::UI_ASSEMBLY;
        return std::unordered_map<std::string, Factory>{
            {prefix + "MainPage", &Make<MainPage>},
            {prefix + "EngineeringPage", &Make<EngineeringPage>},
            {prefix + "SchoolPage", &Make<SchoolPage>},
            {prefix + "GymPage", &Make<GymPage>},
            {prefix + "DressingRoomPage", &Make<DressingRoomPage>},
            {prefix + "CommandPostPage", &Make<CommandPostPage>},
            {prefix + "CosmodromePage", &Make<CosmodromePage>},
            {prefix + "SpacePage", &Make<SpacePage>},
            {prefix + "PlanetPage", &Make<PlanetPage>},
        };
    }();
    return registry;
}

void TracePage(const IUiElement& page) {
    if (Trace* t = Platform().trace) {
        std::string name = typeid(page).name();
        if (auto* named = dynamic_cast<const NamedPage*>(&page)) name = named->PageName();
        t->Emit(TraceRecord("page").Add("name", name));
    }
}

}  // namespace

std::unique_ptr<IUiElement> BaseUIManager::CreatePage(const std::string& key) {
    auto it = Registry().find(key);
    return it == Registry().end() ? nullptr : it->second();
}

BaseUIManager::BaseUIManager() {
    Node* root = Platform().scene->Find(StaticHolder::UI_PARENT);
    _inputComponent = root->Find("InputComponent");
    _inputComponent->SetActive(false);
    _placeholder = root->Find("FadePlaceholder")->GetComponentInChildren<Image>();
    for (auto& child : root->Children()) {
        if (child->tag != StaticHolder::UI_TAG) continue;
        auto page = CreatePage(StaticHolder::UI_ASSEMBLY + child->name);
        if (!page) continue;
        elementsList.push_back(std::move(page));
        elementsList.back()->Init(*child);
        WireHomeButton(*child);
    }
}

BaseUIManager::~BaseUIManager() {
    if (Platform().tweens) Platform().tweens->Kill(_placeholder);
}

void BaseUIManager::WireHomeButton(Node& page) {
    Node* home = page.Find("HomeButton");
    if (!home) home = page.Find("SafeArea/HomeButton");
    if (!home) return;
    if (auto* button = home->GetComponent<Button>())
        _homeClicks.push_back(button->onClick.Subscribe([this] { OnHomeClick(); }));
}

void BaseUIManager::ShowPage(std::type_index page) {
    for (auto& e : elementsList) {
        if (std::type_index(typeid(*e)) == page) {
            e->Show();
            TracePage(*e);
        } else {
            e->Hide();
        }
    }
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
    tweens.Kill(_placeholder);
    Image* image = _placeholder;
    return tweens
        .To<float>(
            image, [image] { return image->color.a; }, [image](float a) { image->color.a = a; }, alpha,
            FADE_DURATION)
        .OnComplete([this, action = std::move(action), armsHome] {
            if (action) action();
            if (armsHome) _canHomeDown = true;
        });
}

TweenHandle BaseUIManager::FadeOut(std::function<void()> action) {
    return Fade(1, std::move(action), false);
}

TweenHandle BaseUIManager::FadeIn(std::function<void()> action) {
    return Fade(0, std::move(action), true);
}

void BaseUIManager::OnHomeClick() {
    if (!_canHomeDown) return;
    _canHomeDown = false;
    GameManager::Instance->stateController->SetState(std::make_unique<MainMenuState>());
}

}  // namespace mj
