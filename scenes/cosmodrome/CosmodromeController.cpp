/*
 * Runs the launch as a sequence driven by one counter. Elements handle their own interaction and
 * report through a shared callback, which closes the finished element and opens the next step.
 * _step is raised as a step opens, so while the child works on step n it reads n + 1, and
 * OnStepComplete and IdleHelper are numbered by that raised value. A press picks the usable
 * element it hits; that element stays held, and gets the drag point each frame, until the finger
 * lifts.
 */
#include "CosmodromeController.h"

#include "Objects/AstronautLook.h"
#include "content/Require.h"
#include "core/Camera.h"
#include "core/Node.h"
#include "core/Services.h"
#include "core/Time.h"
#include "fx/ParticleEmitter.h"
#include "scenes/cosmodrome/CosmodromeAstronautElement.h"
#include "scenes/cosmodrome/CosmodromePipeElement.h"
#include "scenes/cosmodrome/CosmodromeShipElement.h"
#include "scenes/cosmodrome/CosmodromeTowerElement.h"
#include "scenes/cosmodrome/CosmodromeTrapElement.h"
#include "shell/GameManager.h"
#include "shell/HandHelper.h"
#include "shell/PlayerController.h"
#include "shell/SoundManager.h"

namespace mj {

CosmodromeController::CosmodromeController(const JourneyStep& step) : GameController(step) {
    ListenToDrags();
    _stars = std::make_unique<StarField>(Require(*_state, "Stars"), STAR_FLASH_TIME);
    BuildElements();
    DressAstronaut();
    _launchSmoke = &Require<ParticleEmitter>(*_state, "LaunchSmoke");
    SetIdleTime(COSMODROME_IDLE_TIME);
}

CosmodromeController::~CosmodromeController() = default;

void CosmodromeController::BuildElements() {
    Node& state = *_state;
    // The ship is chosen by name and its smoke, fire, tanks and dots are looked up beneath it, so
    // another ship needs the same child names.
    Node& rocket = Require(state, "Ship/" + _shipName);
    auto ship = std::make_unique<CosmodromeShipElement>(
        rocket, Require<ParticleEmitter>(rocket, "SmokeTurbineLeft"),
        Require<ParticleEmitter>(rocket, "SmokeTurbineRight"), Require(rocket, "FireLeft"),
        Require(rocket, "FireRight"), *this, Visit(), StepCallback());
    auto astronaut = std::make_unique<CosmodromeAstronautElement>(Require(state, "AstronautFace"),
                                                                  Require(state, "AstronautProfile"), rocket,
                                                                  *this, Visit(), StepCallback());
    auto pipes = std::make_unique<CosmodromePipeElement>(
        Require(state, "PipeLeft"), Require(state, "PipeRight"), Require(rocket, "Body/LeftTank"),
        Require(rocket, "Body/RightTank"), Require(rocket, "FuelLeftDot"), Require(rocket, "FuelRightDot"),
        Require<ParticleEmitter>(state, "SmokeShutdownLeft"),
        Require<ParticleEmitter>(state, "SmokeShutdownRight"), Require(state, "LeftPipeHolder"),
        Require(state, "RightPipeHolder"), *this, Visit(), StepCallback());
    auto tower = std::make_unique<CosmodromeTowerElement>(
        Require(state, "Tower"), Require(state, "TowerHolder"), *this, Visit(), StepCallback());
    auto trap = std::make_unique<CosmodromeTrapElement>(Require(state, "Trap"), Require(state, "TrapHolder"),
                                                        *this, Visit(), StepCallback());
    // Taken before the moves below empty the unique_ptrs. The pointers stay good because the list
    // then owns the same objects, until Dispose clears it.
    _shipElement = ship.get();
    _astronautElement = astronaut.get();
    _pipeElement = pipes.get();
    _towerElement = tower.get();
    _trapElement = trap.get();
    _elementList.push_back(std::move(ship));
    _elementList.push_back(std::move(astronaut));
    _elementList.push_back(std::move(pipes));
    _elementList.push_back(std::move(tower));
    _elementList.push_back(std::move(trap));
}

void CosmodromeController::DressAstronaut() {
    Color suit = GameManager::Instance->playerController->PlayerColor();
    for (const char* view : {"AstronautFace", "AstronautProfile"}) DressInSuit(Require(*_state, view), suit);
}

void CosmodromeController::Prepare() {
    GameController::Prepare();
    GameManager::Instance->soundManager->PlayLoopSFX(SFXType::SpaceShuttleStands);
}

void CosmodromeController::Show() {
    // Opens step 0 and leaves _step at 1; the later steps are opened from OnStepComplete.
    EnableNextStep();
}

void CosmodromeController::EnableNextStep() {
    // The post-increment makes each label the step being opened, while _step already stands one
    // past it. Opening case 3 leaves _step at 4, which is why the pipes are case 4 in
    // OnStepComplete and IdleHelper.
    switch (_step++) {
        case 0:
            _shipElement->CanUse = true;
            // The astronaut waves already, though it can not be picked up before case 1.
            _astronautElement->Activate();
            break;
        case 1:
            _astronautElement->CanUse = true;
            break;
        case 2:
            _shipElement->CanUse = true;
            break;
        case 3:
            _pipeElement->CanUse = true;
            _pipeElement->Activate();
            break;
        case 4:
            _towerElement->CanUse = true;
            break;
        case 5:
            _trapElement->CanUse = true;
            break;
        case 6:
            // CanUse stays false, so a press finds no element during the lift-off. The next report
            // arrives with _step at 7, closes nothing and falls into the default below, which
            // changes the scene.
            _shipElement->Activate();
            // The big moment: the pad disappears in a cloud as the rocket rises out of it.
            _launchSmoke->Play();
            Delay(LAUNCH_SMOKE_TIME, [this] { _launchSmoke->Stop(); });
            break;
        default:
            SwitchScene();
            break;
    }
}

void CosmodromeController::OnStepComplete() {
    CosmodromeElement* done = nullptr;
    // Has to read _step before EnableNextStep raises it. The ship's two turns, opened as 0 and 2,
    // are therefore closed under 1 and 3.
    switch (_step) {
        case 1:
        case 3:
            done = _shipElement;
            break;
        case 2:
            done = _astronautElement;
            break;
        case 4:
            done = _pipeElement;
            break;
        case 5:
            done = _towerElement;
            break;
        case 6:
            done = _trapElement;
            break;
        default:
            break;
    }
    if (done) done->CanUse = false;
    ResetIdleTimer();
    EnableNextStep();
}

void CosmodromeController::OnTouch(Node* node, Vec3 position, Vec3 delta) {
    // While something is held, a further press goes to it even when it hit another node, so a
    // second finger can not switch the drag to another element.
    if (!_cosmodromeElement) {
        for (auto& element : _elementList)
            if (element->CanUse && element->CompareNode(node)) {
                _cosmodromeElement = element.get();
                break;
            }
    }
    if (_cosmodromeElement) _cosmodromeElement->OnTouch(node, position, delta);
}

void CosmodromeController::OnTouchEnd(Vec3 position, Vec3 delta) {
    // Let go before the call, so whatever OnTouchEnd sets off already finds nothing held.
    CosmodromeElement* held = std::exchange(_cosmodromeElement, nullptr);
    if (held) held->OnTouchEnd(position, delta);
}

void CosmodromeController::Update() {
    _stars->Update(Platform().time->deltaTime);
    if (!_cosmodromeElement) return;
    // An element stays held after its task is done if the finger is still down, so its own flags
    // must turn these calls into no-ops, as the astronaut's _canDrag does.
    _cosmodromeElement->Update(PointerWorld(FingerLift(OFFSET)));
}

void CosmodromeController::IdleHelper() {
    HandHelper& hand = *GameManager::Instance->handHelper;
    auto from = [](CosmodromeElement& e) { return e.GetPositions().at(0); };
    // Needs an element that gives two positions, since at() throws on a shorter list. The
    // astronaut gives one, so its hint borrows the ship's second.
    auto to = [](CosmodromeElement& e) { return e.GetPositions().at(1); };
    switch (_step) {
        case 1:
        case 3:
            hand.ClickHelp(from(*_shipElement));
            break;
        case 2:
            hand.MoveHelp(from(*_astronautElement), to(*_shipElement));
            break;
        case 4:
            // The pipes give a single position while no hose is waiting for the child, for example
            // while the second tank fills; no hint is shown then.
            if (_pipeElement->GetPositions().size() > 1)
                hand.MoveHelp(from(*_pipeElement), to(*_pipeElement));
            break;
        case 5:
            hand.MoveHelp(from(*_towerElement), to(*_towerElement));
            break;
        case 6:
            hand.MoveHelp(from(*_trapElement), to(*_trapElement));
            break;
        default:
            break;
    }
}

void CosmodromeController::Dispose() {
    // The touches and everything the elements started end first; then they put their nodes back.
    Visit().End();
    // This pointer and the five below point into _elementList, whose objects are destroyed by the
    // clear. Afterwards Held() gives null, and the accessors from Ship() to Trap() must not be
    // called.
    _cosmodromeElement = nullptr;
    for (auto& element : _elementList) element->Dispose();
    _elementList.clear();
    _shipElement = _astronautElement = _pipeElement = _towerElement = _trapElement = nullptr;
    // The lift-off's delayed Stop may not have run if the scene is left within LAUNCH_SMOKE_TIME,
    // so the cloud is ended here too.
    _launchSmoke->Stop();
    _launchSmoke->Clear();
    // The pad's hum must not follow the child to the next scene.
    GameManager::Instance->soundManager->StopSFX();
    GameController::Dispose();
}

}  // namespace mj
