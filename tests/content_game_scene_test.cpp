/*
 * Starts the game before each test and looks nodes up by path, to check parts of the built scene:
 * the menu's stars, the pages, the hand, the hidden templates and the sound list. The paths and
 * names written here must match the scene's, so renaming a node means changing both.
 */
#include "game_fixture.h"

#include "anim/Animator.h"
#include "audio/AudioSource.h"
#include "audio/ClipList.h"
#include "physics/Collider.h"
#include "shell/SFXType.h"
#include "ui/Button.h"
#include "ui/Image.h"

using namespace mj;

namespace {

class GameContent : public mj::testing::GameFixture {
  protected:
    void SetUp() override { Start(); }
};

const char* const PAGES[] = {"MainPage",       "EngineeringPage",  "SchoolPage",
                             "GymPage",        "DressingRoomPage", "CommandPostPage",
                             "CosmodromePage", "SpacePage",        "PlanetPage"};

}  // namespace

// What the code needs is checked by building every scene (see the content check); this is what
// makes the menu's sky look full.
TEST_F(GameContent, TheMenuSkyHasEnoughStarsToTwinkle) {
    EXPECT_GE(Find("States/MainMenu/Stars").ChildCount(), 12u);
}

TEST_F(GameContent, PagesAreTaggedAndAllButTheMenuHaveAHomeButton) {
    for (const char* page : PAGES) {
        Node& node = Find(std::string("UI/") + page);
        EXPECT_EQ(node.tag, "UiElement") << page;
        Node* home = node.Find("HomeButton");
        // The button may sit directly under the page or inside its safe area, so null is final
        // after the second lookup.
        if (!home) home = node.Find("SafeArea/HomeButton");
        // The menu is itself home, so there a button found in either place is the failure.
        if (std::string(page) == "MainPage") {
            EXPECT_EQ(home, nullptr);
        } else {
            ASSERT_NE(home, nullptr) << page;
            EXPECT_NE(home->GetComponent<Button>(), nullptr) << page;
        }
    }
    EXPECT_FALSE(Find("UI/FadePlaceholder").GetComponent<Image>()->raycastTarget)
        << "fades never block touches";
}

TEST_F(GameContent, HandHasItsStatesAndTemplatesTheirColliders) {
    // The search covers children, so the animator need not be on the hand node itself.
    auto* hand = Find("Hand").GetComponentInChildren<Animator>();
    ASSERT_NE(hand, nullptr);
    EXPECT_TRUE(hand->HasState("Click"));
    EXPECT_TRUE(hand->HasState("Awake"));
    for (const char* name : {"Asteroid1", "Asteroid2", "Asteroid3", "Asteroid4", "Coin"}) {
        Node& t = Find(std::string("ContentHolder/") + name);
        EXPECT_NE(t.GetComponent<Collider>(), nullptr) << name;
        EXPECT_FALSE(t.ActiveSelf()) << name << " templates stay hidden";
    }
    EXPECT_EQ(Find("ContentHolder/Coin").tag, "Coin");
}

TEST_F(GameContent, HasOneDistinctClipPerEffectAndTheMusic) {
    const auto& clips = Find("SoundManager").GetComponent<ClipList>()->clips;
    // One entry per effect plus the music. The exact count is asserted first because the loop
    // indexes by effect.
    ASSERT_EQ(clips.size(), size_t(SFX_TYPE_COUNT) + 1);
    for (int i = 0; i < SFX_TYPE_COUNT; ++i) {
        ASSERT_NE(clips[size_t(i)], nullptr) << SFXTypeName(SFXType(i));
        // Position matters as well as presence: entry i must carry the name of effect i, so
        // reordering the enum means reordering the list.
        EXPECT_EQ(clips[size_t(i)]->name, SFXTypeName(SFXType(i)));
    }
    // The music comes last, after the effects, and is recognised by its length of at least 30
    // seconds.
    EXPECT_GE(clips.back()->Seconds(), 30.0f);
}
