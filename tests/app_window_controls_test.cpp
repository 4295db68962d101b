/*
 * Checks DecideWindowAction against a table that pairs a window input with the mode the window is
 * in. Each row becomes its own test, which passes input and mode to the function and compares both
 * parts of the answer, the mode to switch to and whether to quit.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "WindowControls.h"
#include "param_name.h"

using namespace mj;

namespace {

struct ControlCase {
    const char* name;
    WindowInput input;
    bool fullscreen;                 // the window's mode when it comes
    std::optional<bool> switchesTo;  // the mode it asks for, if any
    bool quits;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ControlCase.
void PrintTo(const ControlCase& c, std::ostream* out) {
    *out << c.name;
}

class WindowControls : public ::testing::TestWithParam<ControlCase> {};

}  // namespace

TEST_P(WindowControls, NoKeyLeavesTheGame) {
    const ControlCase& c = GetParam();
    WindowAction action = DecideWindowAction(c.input, c.fullscreen);
    // An empty optional differs from false: Escape in full screen must give false, back to a
    // window, but in a window no switch at all.
    EXPECT_EQ(action.fullscreen, c.switchesTo);
    EXPECT_EQ(action.quit, c.quits);
}

// Four inputs, each in both modes. CloseRequest and EndRequest part only in full screen, where the
// first is ignored and the second still quits.
INSTANTIATE_TEST_SUITE_P(
    KeysAndRequests, WindowControls,
    ::testing::Values(
        ControlCase{"F11InAWindowGoesFullScreen", WindowInput::FullscreenKey, false, true, false},
        ControlCase{"F11InFullScreenGoesBackToAWindow", WindowInput::FullscreenKey, true, false, false},
        ControlCase{"EscapeLeavesFullScreen", WindowInput::EscapeKey, true, false, false},
        ControlCase{"EscapeInAWindowDoesNothing", WindowInput::EscapeKey, false, std::nullopt, false},
        ControlCase{"AltF4InFullScreenIsIgnored", WindowInput::CloseRequest, true, std::nullopt, false},
        ControlCase{"TheCloseButtonOfAWindowQuits", WindowInput::CloseRequest, false, std::nullopt, true},
        ControlCase{"TheSystemEndingTheProgramQuitsFullScreen", WindowInput::EndRequest, true, std::nullopt,
                    true},
        ControlCase{"TheSystemEndingTheProgramQuitsAWindow", WindowInput::EndRequest, false, std::nullopt,
                    true}),
    mj::testing::PrintedName());
