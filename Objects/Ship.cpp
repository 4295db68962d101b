/*
 * Flickers the two exhaust flames by scaling them in x back and forth between full and 0.8 without
 * end.
 */
#include "Ship.h"

#include "core/Node.h"
#include "core/Services.h"
#include "tween/NodeTweens.h"
#include "tween/TweenManager.h"

namespace mj {

namespace {
constexpr float FLICKER_SCALE = 0.8f;
constexpr float FLICKER_TIME = 0.4f;
}  // namespace

void Ship::StartFire() {
    NodeTweens tweens(*Platform().tweens, &_tweens);
    for (Node* fire : {fire1, fire2})
        tweens.ScaleX(*fire, FLICKER_SCALE, FLICKER_TIME).SetLoops(-1, LoopType::Yoyo);
}

void Ship::StopFire() {
    // Kills by node, so other tweens on the flames end too.
    for (Node* fire : {fire1, fire2}) Platform().tweens->Kill(fire);
}

void Ship::ResetFire() {
    // Call after StopFire; a running flicker would overwrite this scale.
    for (Node* fire : {fire1, fire2}) fire->SetLocalScale({1, 1, 1});
}

}  // namespace mj
