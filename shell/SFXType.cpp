/*
 * Gives each sound effect a printable name, which SoundManager puts in its trace records and in
 * the message about a missing clip. The lookup is a table indexed by the enum's number, so the
 * table and the enum must list the same effects in the same order.
 */
#include "SFXType.h"

namespace mj {

const char* SFXTypeName(SFXType type) {
    // The count fixes the size: one name too many fails to compile, but one too few leaves a null
    // pointer in the last slot. A new effect needs its enum value, the count and its name changed
    // together.
    static const char* const NAMES[SFX_TYPE_COUNT] = {"Click",
                                                      "Connect",
                                                      "DotBeep",
                                                      "DressUp",
                                                      "Elevator",
                                                      "FillFuel",
                                                      "HoseDisconnect",
                                                      "Lose1",
                                                      "Lose2",
                                                      "MetalStep",
                                                      "OpenCloseRocket",
                                                      "RocketEngine1",
                                                      "RocketHit",
                                                      "SetDetail",
                                                      "SetFlag",
                                                      "SpaceShuttleStands",
                                                      "SpaceShuttleStartAndFlight",
                                                      "Step1",
                                                      "Stream",
                                                      "Success1",
                                                      "Success2",
                                                      "Success3",
                                                      "Success4",
                                                      "TowerMove",
                                                      "Victory1",
                                                      "Victory2",
                                                      "Victory3",
                                                      "Wrong",
                                                      "Correct"};
    int i = int(type);
    // Numbers outside the table, such as -1 or 29, give an empty string instead of reading past
    // it.
    return i >= 0 && i < SFX_TYPE_COUNT ? NAMES[i] : "";
}

}  // namespace mj
