/*
 * Turns the text of an input script into a list of commands. LoadScript reads the file and hands
 * it to ParseScript, which splits each line into words, skips those left empty and has ParseLine
 * pick the command by its first word. A LineReader carries the words and their place in the file,
 * so a failed check throws a ScriptError that names the line. The first error ends parsing, and no
 * partial list is returned.
 */
#include "Script.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace mj {

namespace {

// A word as an error message quotes it: a line of junk must not make a message of megabytes.
std::string Quoted(const std::string& word) {
    constexpr size_t MAX_QUOTED = 40;
    return "\"" + (word.size() > MAX_QUOTED ? word.substr(0, MAX_QUOTED) + "..." : word) + "\"";
}

// The words of one line, command word included, and the "file:line" prefix for its errors. Fail
// never returns, so code after a check may rely on it.
struct LineReader {
    std::vector<std::string> words;
    std::string where;

    [[noreturn]] void Fail(const std::string& message) const { throw ScriptError(where + ": " + message); }

    void Expect(size_t count, const char* usage) const {
        if (words.size() != count) Fail(std::string("expected \"") + usage + "\"");
    }

    // Does not check the index: callers make sure the word exists first, through Expect or their
    // own count.
    float Number(size_t i) const { return NumberIn(words[i]); }

    // A finite float; stof refuses what a float can not hold.
    float NumberIn(const std::string& w) const {
        size_t used = 0;
        float value = 0;
        try {
            value = std::stof(w, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        // stof stops quietly at the first character it can not use, so "12px" gives 12 with 2 of 4
        // characters used and is refused here. It also accepts "inf" and "nan", which the finite
        // test refuses. An empty word needs its own test, because used and size are then both 0.
        if (w.empty() || used != w.size() || !std::isfinite(value)) Fail(Quoted(w) + " is not a number");
        return value;
    }

    float Seconds(size_t i) const {
        float s = Number(i);
        if (s < 0) Fail("a time can not be negative");
        return s;
    }

    int Pixels(size_t i) const {
        float v = Number(i);
        // The range is tested before the conversion, since turning a float too large for an int
        // into one is undefined. A fraction such as 720.5 fails the floor test.
        if (v < MIN_SCREEN_PIXELS || v > MAX_SCREEN_PIXELS || v != std::floor(v))
            Fail(Quoted(words[i]) + " must be a whole number of pixels from " +
                 std::to_string(MIN_SCREEN_PIXELS) + " to " + std::to_string(MAX_SCREEN_PIXELS));
        return int(v);
    }

    bool IsNode(size_t i) const { return i < words.size() && !words[i].empty() && words[i][0] == '@'; }

    // Reads a point at i (one "@path" word or two numbers); returns the index after it.
    size_t Point(size_t i, ScriptPoint& out) const {
        if (i >= words.size()) Fail("a point is missing");
        if (IsNode(i)) {
            NodePoint(words[i].substr(1), out);
            return i + 1;
        }
        if (i + 1 >= words.size()) Fail("a point needs X and Y");
        out.pixels = {Number(i), Number(i + 1)};
        return i + 2;
    }

    // "Path/To/Node" or "Path/To/Node+DX,DY"; node names hold no '+', numbers may ("1e+2").
    void NodePoint(const std::string& text, ScriptPoint& out) const {
        // Splitting at the first '+' keeps later ones in the number: "A/B+1e+2,0" is the node
        // "A/B" with offset (100, 0). Without a '+' the whole text is the path and the offset
        // keeps its default.
        size_t plus = text.find('+');
        out.nodePath = text.substr(0, plus);
        if (plus != std::string::npos) out.worldOffset = Offset(text.substr(plus + 1));
        // Has to come before the next test, because front and back need a non-empty string.
        if (out.nodePath.empty()) Fail("\"@\" needs a node path");
        if (out.nodePath.front() == '/' || out.nodePath.back() == '/' ||
            out.nodePath.find("//") != std::string::npos)
            Fail(Quoted("@" + out.nodePath) + " has an empty part in its node path");
    }

    Vec2 Offset(const std::string& text) const {
        // A second comma stays in the second number and fails there: "1,2,3" is refused for "2,3".
        size_t comma = text.find(',');
        if (comma == std::string::npos)
            Fail("an offset must be +DX,DY in world units, not " + Quoted("+" + text));
        return {NumberIn(text.substr(0, comma)), NumberIn(text.substr(comma + 1))};
    }
};

std::vector<std::string> Words(const std::string& line) {
    // A '#' starts a comment even inside a word. Splitting on white space also removes the
    // carriage return of a Windows line ending.
    std::string code = line.substr(0, line.find('#'));
    std::istringstream in(code);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

ScriptCommand ParsePointCommand(const LineReader& r, ScriptCommand c, const char* usage) {
    size_t next = r.Point(1, c.from);
    // Leftover words are an error: "tap 5 6 7" ends its point at index 3 but has 4 words.
    if (next != r.words.size()) r.Fail(std::string("expected \"") + usage + "\"");
    return c;
}

ScriptCommand ParseDrag(const LineReader& r, ScriptCommand c) {
    // Each point may take either form, so the second starts where the first ended. In "drag @A 5 6
    // 2" the points end at 2 and 4, leaving word 4 for the seconds.
    size_t next = r.Point(1, c.from);
    next = r.Point(next, c.to);
    if (next + 1 != r.words.size()) r.Fail("expected \"drag X1 Y1 X2 Y2 SECONDS\" or \"drag @A @B SECONDS\"");
    c.seconds = r.Seconds(next);
    return c;
}

ScriptCommand ParseLine(const LineReader& r) {
    using K = ScriptCommand::Kind;
    // Needs at least one word, which ParseScript ensures by skipping empty lines.
    const std::string& verb = r.words[0];
    ScriptCommand c;
    if (verb == "wait") {
        r.Expect(2, "wait SECONDS");
        c.kind = K::Wait;
        c.seconds = r.Seconds(1);
    } else if (verb == "press" || verb == "move" || verb == "tap") {
        c.kind = verb == "press" ? K::Press : verb == "move" ? K::Move : K::Tap;
        c = ParsePointCommand(r, c, (verb + " X Y or " + verb + " @Node/Path").c_str());
    } else if (verb == "release") {
        r.Expect(1, "release");
        c.kind = K::Release;
    } else if (verb == "drag") {
        c.kind = K::Drag;
        c = ParseDrag(r, c);
    } else if (verb == "wait-state") {
        if (r.words.size() != 2 && r.words.size() != 3) r.Fail("expected \"wait-state NAME [SECONDS]\"");
        c.kind = K::WaitState;
        c.text = r.words[1];
        c.seconds = r.words.size() == 3 ? r.Seconds(2) : DEFAULT_WAIT_STATE_SECONDS;
    } else if (verb == "screenshot") {
        r.Expect(2, "screenshot NAME");
        c.kind = K::Screenshot;
        c.text = r.words[1];
        if (c.text.find_first_of("/\\") != std::string::npos || c.text == "." || c.text == "..")
            r.Fail("a screenshot name can not be a path");
    } else if (verb == "resize") {
        r.Expect(3, "resize WIDTH HEIGHT");
        c.kind = K::Resize;
        c.width = r.Pixels(1);
        c.height = r.Pixels(2);
        // Pixels has already checked each side alone, so what can still fail here is the shape or
        // the total area.
        if (std::string problem = ScreenSizeProblem(c.width, c.height); !problem.empty())
            r.Fail("resize " + r.words[1] + " " + r.words[2] + ": the screen " + problem);
    } else if (verb == "quit") {
        r.Expect(1, "quit");
        c.kind = K::Quit;
    } else {
        r.Fail("unknown command " + Quoted(verb));
    }
    return c;
}

}  // namespace

// Returns the rest of a sentence about the screen, or an empty string when the size is acceptable.
std::string ScreenSizeProblem(int width, int height) {
    if (width < MIN_SCREEN_PIXELS || height < MIN_SCREEN_PIXELS || width > MAX_SCREEN_PIXELS ||
        height > MAX_SCREEN_PIXELS)
        return "must be whole pixels between " + std::to_string(MIN_SCREEN_PIXELS) + " and " +
               std::to_string(MAX_SCREEN_PIXELS);
    // Multiplying instead of dividing keeps a rounded quotient from letting a slightly too long
    // shape pass.
    if (width > MAX_SCREEN_ASPECT * height || height > MAX_SCREEN_ASPECT * width)
        return "must be no more than " + std::to_string(MAX_SCREEN_ASPECT) +
               " times as wide as high or high as wide";
    // The 1LL makes the whole product 64 bits wide.
    if (1LL * width * height > MAX_SCREEN_AREA)
        return "must not hold more pixels than an 8K screen (7680x4320)";
    return {};
}

std::vector<ScriptCommand> ParseScript(const std::string& text, const std::string& fileName) {
    std::vector<ScriptCommand> commands;
    // Some editors start a UTF-8 file with a byte-order mark.
    const std::string BOM = "\xEF\xBB\xBF";
    // Left in place, the mark would stick to the first word and make it an unknown command.
    std::istringstream in(text.compare(0, BOM.size(), BOM) == 0 ? text.substr(BOM.size()) : text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before empty lines are skipped, so the numbers match the file.
        ++number;
        LineReader r{Words(line), fileName + ":" + std::to_string(number)};
        if (r.words.empty()) continue;
        ScriptCommand c = ParseLine(r);
        c.line = number;
        commands.push_back(std::move(c));
    }
    return commands;
}

ScriptPoint ParseNodePoint(const std::string& text, const std::string& where) {
    ScriptPoint point;
    // Takes the path without its '@'. The reader has no words, which is fine because NodePoint
    // works on the text it is given and uses only the place, for errors.
    LineReader{{}, where}.NodePoint(text, point);
    return point;
}

std::vector<ScriptCommand> LoadScript(const std::string& path) {
    std::error_code error;
    // Some platforms open a folder as if it were a file, so it is refused first. With the error
    // code this test does not throw, and a missing path falls through to the open check.
    if (std::filesystem::is_directory(path, error)) throw ScriptError(path + ": is a folder, not a script");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ScriptError(path + ": can not open the script");
    std::stringstream text;
    text << in.rdbuf();
    // The input stream is tested, not text: copying an empty file marks text as failed, yet it is
    // a valid script with no commands.
    if (in.bad()) throw ScriptError(path + ": can not read the script");
    return ParseScript(text.str(), path);
}

}  // namespace mj
