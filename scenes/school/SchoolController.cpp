#include "SchoolController.h"

#include <iterator>

#include "UI/BaseUIManager.h"
#include "UI/Elements/SchoolPage.h"
#include "content/Require.h"
#include "core/Node.h"
#include "core/Random.h"
#include "core/Services.h"
#include "shell/GameManager.h"
#include "shell/HandHelper.h"
#include "shell/InputComponent.h"
#include "shell/PlayerController.h"
#include "shell/SoundManager.h"
#include "tween/NodeTweens.h"
#include "tween/TweenManager.h"

namespace mj {

namespace {

constexpr const char* FIGURE_PATHS[] = {"Dogs/Dog1",       "Dogs/Dog2",       "Dogs/Dog3",
                                        "Cats/Cat1",       "Cats/Cat2",       "Cats/Cat3",
                                        "Monkeys/Monkey1", "Monkeys/Monkey2", "Monkeys/Monkey3"};
constexpr int SUCCESS_SOUNDS = 4;

void PlaySuccessSound() {
    int pick = Platform().random->Range(0, SUCCESS_SOUNDS);
    GameManager::Instance->soundManager->PlaySFX(SFXType(int(SFXType::Success1) + pick));
}

}  // namespace

SchoolController::SchoolController(const JourneyStep& step) : GameController(step) {
    // The nodes first: a controller that fails to build must leave no callback behind.
    _astronautList.reserve(std::size(FIGURE_PATHS));
    for (const char* path : FIGURE_PATHS) _astronautList.emplace_back(Require(*_state, path));
    _page = &RequirePage<SchoolPage>();
    Listen(InputComponent::OnTouch, [this](Node* n, Vec3 p, Vec3 d) { OnTouch(n, p, d); });
    Listen(_page->OnSelectAstronaut, [this](AstronautType type) { OnSelectAstronaut(type); });
    OnSelectAstronaut(AstronautType::Cat1);
}

SchoolController::~SchoolController() = default;

bool SchoolController::AstronautEqualAnimal(AstronautType needType, AstronautType type) {
    int need = int(needType), other = int(type);
    if (need < 0 || need >= ASTRONAUT_TYPE_COUNT || other < 0 || other >= ASTRONAUT_TYPE_COUNT) return false;
    // The values cycle dog, monkey, cat.
    return need % 3 == other % 3;
}

// The selection and the scales stay as they are, so the buttons still work after a choice.
void SchoolController::OnSelectAstronaut(AstronautType type) {
    for (const SchoolAstronaut& figure : _astronautList)
        figure.node->SetActive(AstronautEqualAnimal(type, figure.astronautType));
    _page->MarkGroup(type);
}

void SchoolController::Prepare() {
    GameController::Prepare();
    // A visit left mid-wave must not start the next one with an arm in the air.
    for (const SchoolAstronaut& figure : _astronautList) figure.Rest();
}

const SchoolAstronaut* SchoolController::FigureOf(const Node* node) const {
    for (const SchoolAstronaut& figure : _astronautList)
        if (figure.node == node) return &figure;
    return nullptr;
}

void SchoolController::OnTouch(Node* node, Vec3 position, Vec3) {
    if (!canClick) return;
    _pointerPosition = position;
    // The scene still fading out may have colliders of its own; only a figure makes the choice.
    const SchoolAstronaut* touched = FigureOf(node);
    if (!touched) return;
    Choose(*touched);
}

void SchoolController::Choose(const SchoolAstronaut& chosen) {
    canClick = false;
    LockTimer();
    for (const SchoolAstronaut& figure : _astronautList) {
        PlaySuccessSound();
        bool isChosen = &figure == &chosen;
        if (isChosen) _selectedAstronaut = &figure;
        ReplaceTweens(*figure.node).Scale(*figure.node, isChosen ? SELECTED_SCALE : OTHER_SCALE, SCALE_TIME);
    }
    chosen.Wave();
    GameManager::Instance->playerController->SetAstronautType(chosen.astronautType);
    // The page's slide is this visit's too, so its end never calls into a controller that is gone.
    Visit().Add(_page->ApplyButtons(false)).OnComplete([this] { SwitchSceneAfter(NEXT_STATE_DELAY); });
}

void SchoolController::IdleHelper() {
    // Any of the nine: the three animals stand on the same three places.
    int pick = Platform().random->Range(0, int(_astronautList.size()));
    GameManager::Instance->handHelper->ClickHelp(_astronautList[size_t(pick)].node->Position());
}

void SchoolController::Dispose() {
    GameManager::Instance->handHelper->HideHand();
    GameController::Dispose();
}

}  // namespace mj
