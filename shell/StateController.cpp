#include "StateController.h"

#include <string_view>

#include "core/Random.h"
#include "core/Scene.h"
#include "core/Services.h"
#include "core/TexturePreparer.h"
#include "runtime/Trace.h"
#include "shell/GameManager.h"
#include "shell/HandHelper.h"
#include "shell/IUiManager.h"
#include "shell/SoundManager.h"

namespace mj {

StateController::StateController(IUiManager& uiManager, JourneyTable journey, SpacePool* pool)
    : spacePool(pool), _uiManager(&uiManager), _journey(journey) {}

StateController::~StateController() = default;

void StateController::SetState(std::unique_ptr<IState> state) {
    if (Trace* t = Platform().trace) t->Emit(TraceRecord("state").Add("name", state->Name()));
    if (std::string_view(state->Name()) != StepOf(_journey, JourneyStop::MainMenu).state) {
        int i = Platform().random->Range(0, int(_successSFX.size()));
        GameManager::Instance->soundManager->PlaySFX(_successSFX[size_t(i)]);
    }
    // No hint may go on pointing into a scene that is being left.
    if (HandHelper* hand = GameManager::Instance->handHelper.get()) hand->HideHand();
    if (_controller) {
        _controller->LockTimer();
        _leaving.push_back(std::move(_controller));
    }
    _controller = state->TakeController();
    _state = std::move(state);
    OnCurrent.Invoke(*_controller);
    _uiManager->FadeOut([this] { OnOpaque(); });
    _uiManager->InputComponentState(_controller->InputComponentState());
}

void StateController::SetState(JourneyStop stop) {
    const JourneyStep& step = StepOf(_journey, stop);
    SetState(step.makeState(step));
}

void StateController::OnOpaque() {
    _uiManager->ShowPage(_state->GetPage());
    // Dispose may start or kill tweens, never switch scenes, so the list is stable here.
    std::vector<std::unique_ptr<IController>> leaving;
    leaving.swap(_leaving);
    for (auto& old : leaving) {
        old->Dispose();
        if (Trace* t = Platform().trace) t->Emit(TraceRecord("dispose").Add("name", old->Name()));
        OnDisposed.Invoke(*old);
    }
    leaving.clear();
    if (_controller) _controller->Prepare();
    // The screen is covered now: make what the next scene draws ready before it shows.
    if (Scene* scene = Platform().scene) PrepareTexturesOf(scene->Root());
    _uiManager->FadeIn([this] { OnClear(); });
}

void StateController::OnClear() {
    if (!_controller) return;
    _controller->Show();
    _controller->UnlockTimer();
}

void StateController::OnScreenResize() {
    if (_controller) _controller->OnScreenResize();
}

void StateController::Update() {
    if (_uiManager) _uiManager->Update();
    if (_controller) {
        _controller->Update();
        if (_controller) _controller->Idle();
    }
}

}  // namespace mj
