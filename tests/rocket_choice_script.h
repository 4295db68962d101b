#pragma once

namespace mj::testing {

// A script that goes to the hangar and chooses the first rocket: one save of the profile, then quit.
inline constexpr const char* ROCKET_CHOICE_SCRIPT =
    "wait 2\n"
    "tap @UI/MainPage/SaveArea/PlayButton\n"
    "wait-state EngineeringState 3\n"
    "wait 3\n"
    "tap @UI/EngineeringPage/SafeArea/ScrollInput/Select\n"
    "wait 0.5\n"
    "quit\n";

}  // namespace mj::testing
