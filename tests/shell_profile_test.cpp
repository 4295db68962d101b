/*
 * Checks that the player's saved profile survives being written, read back and damaged. The first
 * tests push text through a bare PlayerController and compare its fields with a row of expected
 * values. The later ones start a game, press the menu's switches and read the trace of save, music
 * and sfx events. Saved data lives in the fixture's data folder, which outlasts one engine, so a
 * second start can read what the first one wrote.
 */
#include "game_fixture.h"

#include "core/SpriteRenderer.h"
#include "shell/PlayerController.h"
#include "ui/Image.h"

using namespace mj;

namespace {

// The profile's fields as plain values, so that an expected result fits in one brace list. The
// lists are positional: effects, music, astronaut, ship, moon colour, player colour.
struct Loaded {
    bool sfx, music;
    int astronaut, ship, moon, player;
};

// A record with a moon colour and an array nested depth deep.
std::string Nested(size_t depth) {
    // The colour comes before the nest, so reading 2 shows that what precedes it is kept. The
    // record's own brace adds a level: depth 64 makes 65 levels.
    return R"({"moonColor":2,"deep":)" + std::string(depth, '[') + std::string(depth, ']') + "}";
}

// Each text gets a new controller, so a member it does not set shows its default and not a
// leftover of the case before.
Loaded Read(const std::string& text) {
    PlayerController p;
    p.Deserialize(text);
    return {p.isSFXEnabled,  p.isMusicEnabled, int(p.astronautType),
            int(p.shipType), p.moonColor,      p.playerColor};
}

bool operator==(const Loaded& a, const Loaded& b) {
    return a.sfx == b.sfx && a.music == b.music && a.astronaut == b.astronaut && a.ship == b.ship &&
           a.moon == b.moon && a.player == b.player;
}

// The player colour starts at 1 while the other numbers start at 0, so a profile that was merely
// zeroed does not pass for the default one.
constexpr Loaded DEFAULTS{true, true, 0, 0, 0, 1};

class Profile : public mj::testing::GameFixture {};

}  // namespace

TEST(PlayerController, FreshProfileSavesTheDefaultRecord) {
    // The whole text is compared, so the names, their order and the lack of spaces are all part of
    // the saved form.
    EXPECT_EQ(
        PlayerController().Serialize(),
        R"({"isSFXEnabled":true,"isMusicEnabled":true,"astronautType":0,"shipType":0,"moonColor":0,"playerColor":1})");
}

TEST(PlayerController, SavedRecordsThatAreBrokenKeepDefaultsMemberByMember) {
    // Each member is judged alone. The first row holds the highest numbers accepted (8, 5, 4, 3),
    // and one more in astronaut, moon and player falls back to the default. In the cut-off record
    // that ends in 3, music and ship are kept but the moon colour is not, since a 3 at the very
    // end may be the start of a longer number.
    struct Case {
        std::string text;
        Loaded expected;
    } cases[] = {
        {R"({"isSFXEnabled":false,"isMusicEnabled":false,"astronautType":8,"shipType":5,"moonColor":4,"playerColor":3})",
         {false, false, 8, 5, 4, 3}},
        {R"({"shipType":2})", {true, true, 0, 2, 0, 1}},                             // a partial record
        {R"({"shipType":2,"future":"x","moonColor":3})", {true, true, 0, 2, 3, 1}},  // unknown members
        {"", DEFAULTS},
        {"{\"isSFXEnabled\":fal", DEFAULTS},  // cut off mid-write
        {"[1,2,3]", DEFAULTS},
        {"\xff\xfe garbage", DEFAULTS},
        {R"({"isSFXEnabled":"no","isMusicEnabled":0})", DEFAULTS},                         // wrong types
        {R"({"astronautType":9,"shipType":-1,"moonColor":5,"playerColor":4})", DEFAULTS},  // out of range
        {R"({"moonColor":2.5,"playerColor":1e30,"shipType":"3"})", DEFAULTS},
        {R"({"moonColor":99999999999999})", DEFAULTS},
        // Too deep to parse (it would overflow the stack if parsed, copied or freed): the rest is kept.
        {Nested(70000), {true, true, 0, 0, 2, 1}},
        {Nested(63), {true, true, 0, 0, 2, 1}},  // with the record itself, 64 levels
        {Nested(64), {true, true, 0, 0, 2, 1}},
        // One number no double holds spoils only its own member.
        {R"({"isSFXEnabled":false,"isMusicEnabled":false,"astronautType":8,"shipType":5,"moonColor":1e999,"playerColor":3})",
         {false, false, 8, 5, 0, 3}},
        {"{\"isMusicEnabled\":false,\"shipType\":4,\"moonColor\":3", {true, false, 0, 4, 0, 1}},  // cut off
        {R"({"moonColor":2,"note":"\"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["})",
         {true, true, 0, 0, 2, 1}},  // brackets inside a string, even after an escaped quote, do not nest
    };
    // The message is cut to 80 characters because the deepest case alone holds 140,000 brackets.
    for (auto& c : cases) EXPECT_TRUE(Read(c.text) == c.expected) << c.text.substr(0, 80);
}

TEST(PlayerController, NextMoonWrapsBothColours) {
    PlayerController p;
    // Both start on their last value, 4 and 3. The two ranges differ in length, five and four, so
    // each has to wrap at its own end.
    p.moonColor = 4;
    p.playerColor = 3;
    p.NextMoon();
    EXPECT_EQ(p.moonColor, 0);
    EXPECT_EQ(p.playerColor, 0);
    p.NextMoon();
    EXPECT_EQ(p.moonColor, 1);
    EXPECT_EQ(p.playerColor, 1);
}

TEST_F(Profile, IsReadBeforeTheMenuIsBuiltAndItsSwitchesShow) {
    Start(
        1024, 768,
        R"({"isSFXEnabled":true,"isMusicEnabled":false,"astronautType":3,"shipType":4,"moonColor":3,"playerColor":0})");
    const PlayerController& p = *Manager().playerController;
    EXPECT_EQ(int(p.shipType), 4);
    // Read before any frame has run, so the tint can only come from start-up itself.
    Color moon = Find("States/MainMenu/Moon").GetComponent<SpriteRenderer>()->color;
    EXPECT_EQ(moon, p.moonColors[3]) << "the menu's constructor tinted the Moon from the loaded profile";
    EXPECT_EQ(Find("States/MainMenu/Moon/Shine").GetComponent<SpriteRenderer>()->color, p.moonColors[3]);
    EXPECT_EQ(Count({Ev("music")}), 0) << "music stays off";
    // The switches are looked at once the first fade has brought the page in; grey is off and
    // white is on.
    Step(1.3f);
    EXPECT_EQ(Find("UI/MainPage/SaveArea/MusicButton").GetComponent<Image>()->color,
              (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(Find("UI/MainPage/SaveArea/SFXButton").GetComponent<Image>()->color, Color::White());
    EXPECT_EQ(Count({Ev("save")}), 0) << "start-up writes nothing";
}

TEST_F(Profile, SwitchesPersistAcrossRuns) {
    Start();
    Step(2.5f);
    Tap("UI/MainPage/SaveArea/MusicButton");
    Tap("UI/MainPage/SaveArea/SFXButton");
    EXPECT_EQ(Count({Ev("save")}), 2);
    EXPECT_EQ(Count({Ev("music"), Field("action", "stop")}), 1);
    EXPECT_FALSE(Manager().playerController->isMusicEnabled);
    // Ends the first run before the trace is cleared, so the counts below belong to the second run
    // alone. That run is given no profile text and must find the saved one.
    engine.reset();
    trace.clear();
    Start();
    EXPECT_FALSE(Manager().playerController->isMusicEnabled);
    EXPECT_FALSE(Manager().playerController->isSFXEnabled);
    Step(2.5f);
    Tap("UI/MainPage/SaveArea/PlayButton");
    EXPECT_EQ(Count({Ev("sfx")}), 0) << "effects are off: no click, no success sound";
}

TEST_F(Profile, AFailedSaveShowsInTheTraceAndTheGamePlaysOn) {
    // A non-empty folder where the file goes can not be replaced, whoever runs the test.
    std::string file = data.Dir() + "/prefs.json";
    std::filesystem::create_directories(file + "/blocked");
    Start();
    Step(2.5f);
    ::testing::internal::CaptureStderr();
    // Two presses make two failed saves, yet the path may be printed only once: its first and last
    // positions in the captured text have to be the same.
    Tap("UI/MainPage/SaveArea/MusicButton");
    Tap("UI/MainPage/SaveArea/SFXButton");
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Count({Ev("save"), "\"ok\":false"}), 2);
    EXPECT_EQ(said.find(file), said.rfind(file)) << "said once: " << said;
    EXPECT_FALSE(Manager().playerController->isMusicEnabled) << "the switch still works";
    // With the folder gone the next save can write its file. Its event carries no ok member, which
    // is why that count stays at 2 while the saves rise to 3.
    std::filesystem::remove_all(file);
    Tap("UI/MainPage/SaveArea/SFXButton");
    EXPECT_EQ(Count({Ev("save")}), 3);
    EXPECT_EQ(Count({"\"ok\""}), 2) << "a save that works keeps its usual form";
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
}
