/*
 * Feeds JSON to the registered animator reader and checks the component it leaves on the node. The
 * good case is judged mostly by playing the result, so parsing, binding and sampling are covered
 * together. The bad cases must each be refused with a ContentError.
 */
#include <gtest/gtest.h>

#include "anim/AnimReaders.h"
#include "anim/Animator.h"
#include "animphys_load_context.h"
#include "core/SpriteRenderer.h"

using namespace mj;
using nlohmann::json;

namespace {

class AnimatorReader : public ::testing::Test {
  protected:
    void SetUp() override { RegisterAnimReaders(readers); }
    // Goes through the reader registered for the "type" in the data, as ReadComponent looks it up,
    // then fetches the component the reader added to the node.
    Animator& Read(const json& data) {
        test_support::ReadComponent(readers, node, data, ctx);
        return *node.GetComponent<Animator>();
    }
    ComponentReaders readers;
    test_support::FakeLoadContext ctx;
    Node node{"Hand"};
    Node& finger = node.AddChild("Finger");
};

TEST_F(AnimatorReader, ReadsStatesTracksParametersAndEvents) {
    // The colour track writes to a SpriteRenderer, so the finger needs one before the clip plays.
    finger.AddComponent<SpriteRenderer>();
    // The position keys and the events are listed latest first. The checks below hold only if the
    // reader puts both in time order.
    auto& animator = Read(json::parse(R"({
        "type": "animator", "default": "Awake", "parameters": {"speedMultiplier": 2},
        "states": {
            "Awake": {"length": 1, "loop": true},
            "Click": {"length": 1.0, "loop": false, "speed": 1, "speedParameter": "speedMultiplier",
                "tracks": [
                    {"path": "Finger", "property": "position", "keys": [[0.5, [0.2, -0.1]], [0, [0, 0]]]},
                    {"path": "Finger", "property": "color", "keys": [[0, "#FF000080"], [1, [0, 0, 1]]]},
                    {"path": "Finger", "property": "rotation", "keys": [[0, 0], [1, 90]]},
                    {"path": "Finger", "property": "active", "keys": [[0, true], [0.5, false]]}],
                "events": [{"time": 0.9, "name": "OnFinish"}, {"time": 0.1, "name": "OnPress"}]}}})"));
    EXPECT_EQ(animator.defaultState, "Awake");
    EXPECT_FLOAT_EQ(animator.GetFloat("speedMultiplier"), 2);

    std::vector<std::string> fired;
    auto sub = animator.onEvent.Subscribe([&](const std::string& name) { fired.push_back(name); });
    ASSERT_TRUE(animator.Play("Click"));
    // Speed 1 times the parameter's 2 turns 0.125 s into 0.25 s of clip, halfway between the
    // position keys at 0 and 0.5.
    animator.Update(0.125f);  // a quarter of the clip at double speed
    EXPECT_NEAR(finger.LocalPosition().x, 0.1f, 1e-5f);
    EXPECT_NEAR(finger.LocalPosition().y, -0.05f, 1e-5f);
    EXPECT_NEAR(finger.LocalRotation().z, 22.5f, 1e-4f);
    // The first colour's alpha is hex 80, or 128 of 255. The second has three numbers, and its
    // alpha counts as 1.
    EXPECT_NEAR(finger.GetComponent<SpriteRenderer>()->color.a, Lerp(128 / 255.f, 1, 0.25f), 1e-4f);
    EXPECT_TRUE(finger.ActiveSelf());
    // Another 1.0 s of clip time runs past the end, crossing the active key at 0.5 and OnFinish at
    // 0.9.
    animator.Update(0.5f);
    EXPECT_FALSE(finger.ActiveSelf());
    EXPECT_EQ(fired, (std::vector<std::string>{"OnPress", "OnFinish"}));
}

TEST_F(AnimatorReader, RejectsBrokenContent) {
    // Keep one fault in each text: the check sees only the exception type, so a second mistake
    // could hide that the intended one is no longer refused.
    for (
        const char* text : {
            R"({"type": "animator", "default": "Missing", "states": {"Idle": {}}})",
            R"({"type": "animator", "states": {"A": {"tracks": [{"property": "wobble", "keys": [[0, 1]]}]}}})",
            R"({"type": "animator", "states": {"A": {"tracks": [{"property": "position", "keys": []}]}}})",
            R"({"type": "animator", "states": {"A": {"tracks": [{"property": "position", "keys": [[0, 1]]}]}}})",
            R"({"type": "animator", "states": {"A": {"tracks": [{"property": "scale",
                 "keys": [[0, [1, 1]], [1, [1, 1, 1]]]}]}}})",
            R"({"type": "animator", "states": {"A": {"length": -1}}})",
            R"({"type": "animator", "states": {"A": {"length": 1e-10, "loop": true}}})",
            R"({"type": "animator", "states": {"A": {"length": 3.4e38}}})",
            R"({"type": "animator", "states": {"A": {"speed": 1e9}}})",
            R"({"type": "animator", "states": {"A": {"speed": -1}}})",
            R"({"type": "animator", "states": {"A": {"events": [{"time": "soon", "name": "X"}]}}})",
            // Keys this far apart blend to an endless position, scale or colour.
            R"({"type": "animator", "states": {"A": {"tracks": [{"property": "position",
                 "keys": [[0, [-3e38, 0]], [2, [3e38, 0]]]}]}}})",
            R"({"type": "animator", "states": {"A": {"tracks": [{"property": "scale", "keys": [[0, [1001, 1]]]}]}}})",
            R"({"type": "animator", "states": {"A": {"tracks": [{"property": "color",
                 "keys": [[0, [1, 1, 1, 1]], [1, [3e38, 0, 0, 1]]]}]}}})",
        }) {
        SCOPED_TRACE(text);
        // A fresh node for each text, so nothing an earlier failed read left behind can affect the
        // next.
        Node other;
        // Parsing happens inside the check, but malformed JSON throws the library's own exception
        // and fails the test, so the texts must stay valid JSON.
        EXPECT_THROW(test_support::ReadComponent(readers, other, json::parse(text), ctx), ContentError);
    }
}

}  // namespace
