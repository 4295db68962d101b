/*
 * Turns the command line into an Options value, reading the arguments once from left to right. A
 * flag either sets its field directly or takes the next argument through the value lambda; numbers
 * pass a strict parse in Numbers and then a range check before they are narrowed to the field's
 * type. Problems end in Fail, which throws, so the caller gets a fully parsed Options or an
 * exception and no half-filled result. A repeated flag overwrites what the earlier one set. The
 * help text is written by hand and has to be kept in step with the flags.
 */
#include "Options.h"

#include <cmath>
#include <limits>
#include <sstream>

#include "runtime/Script.h"

namespace mj {

namespace {

// Being noreturn, it ends the path at a failed check, so the code after the check can count on the
// condition.
[[noreturn]] void Fail(const std::string& message) {
    throw OptionsError(message + " (see --help)");
}

// Splits the text at the separator and demands exactly count finite numbers: "1280x720" with 'x'
// and 2 gives 1280 and 720.
std::vector<double> Numbers(const std::string& flag, const std::string& text, char separator, size_t count) {
    std::vector<double> values;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, separator);) {
        // stod stops at the first character it can not use and reports how many it took, so "12px"
        // leaves used at 2 of 4 characters and is refused below.
        size_t used = 0;
        double v = 0;
        try {
            v = std::stod(part, &used);
        } catch (const std::exception&) {
            // stod throws when it finds no number or one beyond a double's range. With used at 0
            // the length test refuses such a part; an empty part has length 0 too, hence its own
            // test.
            used = 0;
        }
        // Values end up as floats: 1e40 is a double but would be an endless float.
        if (part.empty() || used != part.size() || !std::isfinite(v) ||
            std::fabs(v) > std::numeric_limits<float>::max())
            Fail(flag + ": \"" + text + "\" is not valid");
        values.push_back(v);
    }
    // An empty text yields no parts, so it gets through the loop untested and is refused here.
    if (values.size() != count) Fail(flag + ": \"" + text + "\" needs " + std::to_string(count) + " numbers");
    return values;
}

void ReadSize(Options& o, const std::string& text) {
    auto v = Numbers("--size", text, 'x', 2);
    // The sides are still doubles, so the floor test catches 1280.5 before the int cast would drop
    // its fraction.
    for (double side : v)
        if (side < MIN_SCREEN_PIXELS || side > MAX_SCREEN_PIXELS || side != std::floor(side))
            Fail("--size: \"" + text + "\" must be whole pixels between " +
                 std::to_string(MIN_SCREEN_PIXELS) + " and " + std::to_string(MAX_SCREEN_PIXELS));
    o.width = int(v[0]);
    o.height = int(v[1]);
    // Each side has passed on its own by now; this judges the two together, and an empty answer
    // means there is no objection.
    if (std::string problem = ScreenSizeProblem(o.width, o.height); !problem.empty())
        Fail("--size: \"" + text + "\" " + problem);
    // Tells an explicit --size 1280x720 from the default of the same size.
    o.sizeGiven = true;
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& args) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the value, so the loop goes on after it; call it at most once per flag. The
        // next argument is taken whatever it looks like: "--script --trace" makes "--trace" the
        // script's name. The reference a stays on the flag itself, so messages still name the
        // flag.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) Fail(a + " needs a value");
            return args[++i];
        };
        // Parsing goes on after this, so an unknown option behind --help still throws.
        if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--headless")
            o.headless = true;
        else if (a == "--autoplay")
            o.autoplay = true;
        else if (a == "--size")
            ReadSize(o, value());
        else if (a == "--safe-area") {
            auto v = Numbers(a, value(), ',', 4);
            // Only the size is checked; X and Y may be negative, and nothing here compares the
            // rectangle with the screen.
            if (v[2] <= 0 || v[3] <= 0) Fail("--safe-area: width and height must be positive");
            o.safeArea = Rect{float(v[0]), float(v[1]), float(v[2]), float(v[3])};
        } else if (a == "--seed") {
            auto v = Numbers(a, value(), ',', 1);
            // The bound is the largest 32-bit unsigned number. A double holds every whole number
            // up to there exactly, so a value that passes is not changed by the cast.
            if (v[0] < 0 || v[0] > 4294967295.0 || v[0] != std::floor(v[0]))
                Fail("--seed: must be a whole number");
            o.seed = unsigned(v[0]);
        } else if (a == "--max-seconds") {
            auto v = Numbers(a, value(), ',', 1);
            // Zero has to be refused because a maxSeconds of 0 stands for no limit.
            if (v[0] <= 0) Fail("--max-seconds: must be positive");
            o.maxSeconds = float(v[0]);
        } else if (a == "--data-dir")
            o.dataDir = value();
        else if (a == "--assets")
            o.assetsDir = value();
        else if (a == "--script")
            o.script = value();
        else if (a == "--trace")
            o.trace = value();
        else if (a == "--screenshot-dir")
            o.screenshotDir = value();
        else if (a == "--audio-out")
            o.audioOut = value();
        else if (a == "--start")
            o.start = value();
        else if (a == "--check-content")
            o.checkContent = true;
        else if (a == "--frame-stats")
            o.frameStats = value();
        else if (a == "--render-every-frame")
            o.renderEveryFrame = true;
        else if (a == "--no-ads")
            o.ads = false;
        else if (a == "--fullscreen")
            o.fullscreen = true;
        else if (a == "--toddler")
            o.toddler = true;
        else if (a == "--trace-counts")
            o.traceCounts = true;
        else
            Fail("unknown option \"" + a + "\"");
    }
    return o;
}

std::string OptionsHelp() {
    // Adjacent literals join with nothing between them, so each line of the text carries its own
    // \n; the --check-content entry runs over two literals and has its \n only in the second.
    return "Moon Journey - a journey to the Moon for young children.\n"
           "Run without options to play.\n"
           "  --fullscreen         cover the whole display (F11 switches between it and a window,\n"
           "                       Escape leaves it)\n"
           "For tests and tools:\n"
           "  --headless           no window or audio device; fixed 1/30 s steps, as fast as possible\n"
           "  --size WxH           screen size in pixels (default 1280x720)\n"
           "  --safe-area X,Y,W,H  safe-area rectangle in pixels, origin bottom-left\n"
           "  --seed N             seed of the random source (default 1)\n"
           "  --data-dir DIR       where the saved profile lives (default: the per-user folder; a\n"
           "                       headless, autoplay or check run uses a fresh one of its own)\n"
           "  --assets DIR         load the content from DIR (laid out like assets/)\n"
           "  --script FILE        play a script of input lines (wait, press, move, release, tap, drag,\n"
           "                       wait-state, screenshot, resize, quit; points as X Y, @Node/Path or\n"
           "                       @Node/Path+DX,DY with an offset in world units)\n"
           "  --autoplay           a bot child plays journey after journey\n"
           "  --trace FILE         write what happens as JSON lines\n"
           "  --screenshot-dir DIR where screenshots go (also one at the end of a headless run)\n"
           "  --max-seconds S      stop after S seconds of game time\n"
           "  --audio-out FILE.wav write the mixed sound to a WAV file\n"
           "  --start STATE        start in that state (MainMenuState, EngineeringState, SchoolState, ...)\n"
           "                       as if the scene before had just switched to it\n"
           "  --check-content      build every scene against the content, list what is missing, exit 1 if "
           "any\n"
           "  --frame-stats FILE   headless: a JSON line per scene visit with its frame count and the CPU\n"
           "                       time of logic and drawing (p50, p95, max in ms)\n"
           "  --render-every-frame headless: draw every frame, not only those with a screenshot\n"
           "  --no-ads             play as the ad-free game does: no advertisement is requested or shown\n"
           "  --toddler            headless: a random toddler (seeded by --seed) presses, drags, lets go,\n"
           "                       presses home, resizes between 4:3 and 21:9 and leaves and comes back,\n"
           "                       between the moves of the --autoplay bot\n"
           "  --trace-counts       headless: a \"counts\" trace line every 10 game seconds and in each menu\n"
           "                       visit: nodes, tweens, handlers, controllers, rasters, memory\n"
           "  --help               this text\n";
}

}  // namespace mj
