#include "StateController.h"

#include <string_view>
#include <utility>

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

StateController::~StateController() {
    Close();
}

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
    Dispose(std::exchange(_leaving, {}));
    // A hint a scene started while it faded out ends with it: the next scene's timer is still locked.
    if (HandHelper* hand = GameManager::Instance->handHelper.get()) hand->HideHand();
    if (_controller) _controller->Prepare();
    // The screen is covered now: make what the next scene draws ready before it shows.
    if (Scene* scene = Platform().scene) PrepareTexturesOf(scene->Root());
    _uiManager->FadeIn([this] { OnClear(); });
}

// Dispose may start or kill tweens, never switch scenes, so the list is stable here.
void StateController::Dispose(std::vector<std::unique_ptr<IController>> controllers) {
    for (auto& old : controllers) {
        old->Dispose();
        if (Trace* t = Platform().trace) t->Emit(TraceRecord("dispose").Add("name", old->Name()));
        OnDisposed.Invoke(*old);
    }
}

void StateController::Close() {
    std::vector<std::unique_ptr<IController>> open = std::exchange(_leaving, {});
    if (_controller) open.push_back(std::move(_controller));
    Dispose(std::move(open));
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
