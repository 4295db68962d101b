#pragma once

#include <string>

namespace mj {

// The effect catalogue; the clip table holds one clip per value, at the value's index.
enum class SFXType {
    Click = 0,
    Connect,
    DotBeep,
    DressUp,
    Elevator,
    FillFuel,
    HoseDisconnect,
    Lose1,
    Lose2,
    MetalStep,
    OpenCloseRocket,
    RocketEngine1,
    RocketHit,
    SetDetail,
    SetFlag,
    SpaceShuttleStands,
    SpaceShuttleStartAndFlight,
    Step1,
    Stream,
    Success1,
    Success2,
    Success3,
    Success4,
    TowerMove,
    Victory1,
    Victory2,
    Victory3,
    Wrong,
    Correct,
};
constexpr int SFX_TYPE_COUNT = 29;

const char* SFXTypeName(SFXType type);

}  // namespace mj
