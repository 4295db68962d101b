/*
 * Checks how a JsonRecord is written and how leniently it is read back, from whole objects to ones
 * that must be salvaged.
 */
#include <gtest/gtest.h>

#include "store/JsonRecord.h"

using namespace mj;

// Order matters because the dump is compared as exact text.
TEST(JsonRecord, DumpsCompactlyInInsertionOrder) {
    JsonRecord r;
    r.SetBool("isSFXEnabled", true);
    r.SetBool("isMusicEnabled", false);
    r.SetInt("astronautType", 0);
    r.SetInt("shipType", 5);
    EXPECT_EQ(r.Dump(), R"({"isSFXEnabled":true,"isMusicEnabled":false,"astronautType":0,"shipType":5})");
    r.SetInt("astronautType", 3);  // replacing keeps the place
    EXPECT_EQ(r.Dump(), R"({"isSFXEnabled":true,"isMusicEnabled":false,"astronautType":3,"shipType":5})");
}

TEST(JsonRecord, ReadsForgivingly) {
    // Parse gives no record when the text is empty, is not an object, or breaks off before its
    // first member is complete.
    EXPECT_FALSE(JsonRecord::Parse(""));
    EXPECT_FALSE(JsonRecord::Parse("{\"a\":"));
    EXPECT_FALSE(JsonRecord::Parse("[1,2]"));
    EXPECT_FALSE(JsonRecord::Parse("null"));
    // Getters return nothing on a type mismatch instead of converting; 1e300 is a whole number but
    // fits no int.
    auto r = JsonRecord::Parse(R"({"b":"yes","i":2.5,"j":7,"k":true,"big":1e300})");
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->GetBool("b")) << "a string is not a bool";
    EXPECT_FALSE(r->GetInt("i")) << "a fraction is not an integer";
    EXPECT_EQ(r->GetInt("j"), 7);
    EXPECT_FALSE(r->GetInt("k"));
    EXPECT_FALSE(r->GetInt("big"));
    EXPECT_FALSE(r->GetInt("missing"));
    EXPECT_EQ(r->GetString("b"), "yes");
    EXPECT_FALSE(r->Salvaged());
}

TEST(JsonRecord, AnObjectThatDoesNotParseWholeKeepsEveryMemberThatStillReads) {
    // 1e999 overflows a double, so the whole parse fails. The bracket and the escaped quote inside
    // strings must not mislead the search for where a member ends.
    auto r = JsonRecord::Parse(R"({"a":1e999,"b":{"c":[1,"x]"]},"d":"\"}" ,"e":true,"f":7)");
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->Salvaged());
    EXPECT_FALSE(r->Has("a"));
    EXPECT_TRUE(r->Has("b"));
    EXPECT_EQ(r->GetString("d"), "\"}");
    EXPECT_EQ(r->GetBool("e"), true);
    EXPECT_FALSE(r->Has("f")) << "cut off by the end: 7 may have been 70";
}
