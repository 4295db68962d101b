#include <gtest/gtest.h>

#include "content/BindingCheck.h"
#include "content/ContentError.h"
#include "content/Require.h"
#include "core/Node.h"
#include "core/SpriteRenderer.h"
#include "physics/Collider.h"

using namespace mj;

namespace {

// A small tree: Root/States/Menu/Stars, with a sprite on Stars.
class RequireTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Node& states = root.AddChild("States");
        Node& menu = states.AddChild("Menu");
        menu.AddChild("Stars").AddComponent<SpriteRenderer>();
    }
    Node& Menu() { return *root.Find("States/Menu"); }

    static std::string ErrorOf(const std::function<void()>& f) {
        try {
            f();
        } catch (const ContentError& e) {
            return e.what();
        }
        return "";
    }

    Node root{"Root"};
};

}  // namespace

TEST_F(RequireTest, FindsWhatIsThere) {
    EXPECT_EQ(&Require(Menu(), "Stars"), Menu().Find("Stars"));
    EXPECT_EQ(&Require<SpriteRenderer>(Menu(), "Stars"),
              Menu().Find("Stars")->GetComponent<SpriteRenderer>());
    EXPECT_NE(&RequireComponent<SpriteRenderer>(Menu(), true), nullptr) << "below the node too";
}

TEST_F(RequireTest, AMissNamesTheFullPath) {
    struct Case {
        std::function<void()> need;
        std::string message;
    };
    std::vector<Case> cases = {
        {[&] { Require(Menu(), "Moon"); }, "missing node \"States/Menu/Moon\""},
        {[&] { Require(Menu(), "Stars/Big"); }, "missing node \"States/Menu/Stars/Big\""},
        {[&] { Require(Menu(), "Stars/"); }, "missing node \"States/Menu/Stars/\""},
        {[&] { Require(Menu(), "/Stars"); }, "missing node \"States/Menu//Stars\""},
        {[&] { Require(Menu(), ""); }, "missing node \"States/Menu/\""},
        {[&] { RequireComponent<Collider>(*Menu().Find("Stars")); }, "\"States/Menu/Stars\" has no Collider"},
        {[&] { RequireThat(Menu(), false, "needs three stars"); }, "\"States/Menu\": needs three stars"},
    };
    for (auto& c : cases) EXPECT_EQ(ErrorOf(c.need), c.message);
}

TEST_F(RequireTest, ACheckListsEveryMissOnceAndNothingBelowAMissingNode) {
    BindingCheck check;
    Node& moon = Require(Menu(), "Moon");
    Require(moon, "Shine");  // under a stand-in: already told
    RequireComponent<SpriteRenderer>(Require(moon, "Halo"));
    RequireComponent<SpriteRenderer>(Menu());  // a stand-in component
    Require(Menu(), "Moon");                   // the same miss twice
    EXPECT_THROW(RequireComponent<Collider>(Menu()), ContentError) << "no stand-in for an abstract kind";
    EXPECT_EQ(check.Missing(), (std::vector<std::string>{"missing node \"States/Menu/Moon\"",
                                                         "\"States/Menu\" has no SpriteRenderer",
                                                         "\"States/Menu\" has no Collider"}));
    EXPECT_EQ(Menu().Find("Moon"), nullptr) << "the content itself is left alone";
}
