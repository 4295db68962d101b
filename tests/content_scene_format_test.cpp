#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "FormatRun.h"
#include "JsonLayout.h"
#include "content_temp_assets.h"

using mj::sceneformat::FormatJson;
using nlohmann::ordered_json;

namespace {

struct LayoutCase {
    const char* name;
    const char* input;
    const char* expected;
};

const std::string LONG_NAME(80, 'a');

const LayoutCase CASES[] = {
    {"KeysKeepTheirWrittenOrder", R"({"z": 1, "a": 2})", "{\"z\": 1, \"a\": 2}\n"},
    {"NumbersAreShortestExact", R"([0.1, 0.3, 0.30000000000000004, 1e-7, -0.0, 3])",
     "[0.1, 0.3, 0.30000000000000004, 1e-07, -0.0, 3]\n"},
    {"ShortArraysStayOnOneLine", R"({"position": [1.5, -2, 0], "color": "#FFFFFF"})",
     "{\"position\": [1.5, -2, 0], \"color\": \"#FFFFFF\"}\n"},
    {"PointListsStayOnOneLine", R"({"points": [[0, 0], [1, 0.5], [2, 1]]})",
     "{\"points\": [[0, 0], [1, 0.5], [2, 1]]}\n"},
    {"LongArraysBreakOneItemALine", R"([1, 2, 3, 4, 5, 6, 7, 8, 9])",
     "[\n  1,\n  2,\n  3,\n  4,\n  5,\n  6,\n  7,\n  8,\n  9\n]\n"},
    {"ShortListsOfFlatObjectsStayOnOneLine",
     R"({"components": [{"type": "a", "size": [1, 2]}, {"type": "b"}]})",
     "{\n  \"components\": [{\"type\": \"a\", \"size\": [1, 2]}, {\"type\": \"b\"}]\n}\n"},
    {"NestedObjectsBreak", R"({"nodes": [{"name": "A", "children": [{"name": "B"}]}]})",
     "{\n  \"nodes\": [\n    {\n      \"name\": \"A\",\n      \"children\": [{\"name\": \"B\"}]\n    }\n  "
     "]\n}\n"},
    {"ObjectsHoldingObjectsBreak", R"({"a": {"b": 1}})", "{\n  \"a\": {\"b\": 1}\n}\n"},
    {"EmptyValuesStayShort", R"({"a": {"b": [], "c": {}}})", "{\n  \"a\": {\"b\": [], \"c\": {}}\n}\n"},
    {"StringsAreEscaped", R"(["a\"b", "\u00e9"])", "[\"a\\\"b\", \"\u00e9\"]\n"},
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

class JsonLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(JsonLayoutTest, LaysOutAsWritten) {
    const LayoutCase& c = GetParam();
    std::string formatted = FormatJson(ordered_json::parse(c.input));
    EXPECT_EQ(formatted, c.expected);
    EXPECT_EQ(FormatJson(ordered_json::parse(formatted)), formatted) << "formatting twice changes nothing";
}

INSTANTIATE_TEST_SUITE_P(Rules, JsonLayoutTest, ::testing::ValuesIn(CASES),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// A flat object that would pass the line width breaks, and its items are placed under the key.
TEST(JsonLayout, AFlatObjectTooWideForItsLineBreaks) {
    ordered_json value = {{"list", {{{"type", "sprite"}, {"sprite", LONG_NAME}}}}};
    std::string expected = "{\n  \"list\": [\n    {\n      \"type\": \"sprite\",\n      \"sprite\": \"" +
                           LONG_NAME + "\"\n    }\n  ]\n}\n";
    EXPECT_EQ(FormatJson(value), expected);
}

// The trailing comma counts: a line exactly at the width holds only when nothing follows it.
TEST(JsonLayout, TheLineWidthCountsIndentKeyAndComma) {
    // The nested object keeps the outer one from fitting on a line of its own.
    const ordered_json nested = {{"p", {{"q", 1}}}};
    // `  "k": ["` and `"]` are 11 characters besides the letters.
    const ordered_json widest = ordered_json::array({std::string(mj::sceneformat::LINE_WIDTH - 11, 'x')});
    ordered_json last = {{"o", nested}, {"k", widest}};
    EXPECT_NE(FormatJson(last).find("[\"x"), std::string::npos) << "the array stays on one line";
    ordered_json followed = {{"o", nested}, {"k", widest}, {"z", 1}};
    EXPECT_EQ(FormatJson(followed).find("[\"x"), std::string::npos) << "the comma pushes it over";
}

}  // namespace

namespace {

// A folder of scene files: one laid out, one not, one in a subfolder, and a text file left alone.
class FormatRun : public ::testing::Test {
  protected:
    void SetUp() override {
        files.Write("a.json", FormatJson(ordered_json::parse(R"({"nodes": []})")));
        files.Write("deep/b.json", R"({"nodes":[{"name":"B"}]})");
        files.Write("notes.txt", "{not json");
    }
    int Run(bool check) { return mj::sceneformat::FormatPaths({files.Dir()}, check, out, err); }
    std::string Read(const std::string& file) {
        std::ifstream in(files.PathOf(file));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    mj::testing::TempAssets files;
    std::ostringstream out, err;
};

TEST_F(FormatRun, CheckListsWhatWouldChangeAndChangesNothing) {
    EXPECT_EQ(Run(true), 1);
    EXPECT_EQ(out.str(), files.PathOf("deep/b.json") + "\n");
    EXPECT_EQ(Read("deep/b.json"), R"({"nodes":[{"name":"B"}]})");
    EXPECT_EQ(err.str(), "");
}

TEST_F(FormatRun, RewritingLaysOutEveryFileSoCheckThenPasses) {
    EXPECT_EQ(Run(false), 0);
    EXPECT_EQ(Read("deep/b.json"), "{\n  \"nodes\": [{\"name\": \"B\"}]\n}\n");
    out.str("");
    EXPECT_EQ(Run(true), 0);
    EXPECT_EQ(out.str(), "");
}

TEST_F(FormatRun, BrokenJsonIsAFaultNamingTheFileAndIsLeftAsItIs) {
    files.Write("broken.json", R"({"nodes": [)");
    EXPECT_EQ(Run(false), 2);
    EXPECT_NE(err.str().find(files.PathOf("broken.json") + ": "), std::string::npos) << err.str();
    EXPECT_EQ(Read("broken.json"), R"({"nodes": [)");
}

}  // namespace
