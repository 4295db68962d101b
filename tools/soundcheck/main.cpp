// soundcheck [--recipes DIR] [--reference REF.wav] FILE.wav...
//   one line of figures per clip or recording; with --recipes, each clip's role, target and whether
//   it loops come from its recipe; with --reference, how far distortion lies under the signal.
// soundcheck --cheer SOUNDS_DIR [--write OUT.wav]
//   the school's nine success jingles over the music, through the game's mixer.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "CheerMix.h"
#include "Distortion.h"
#include "ReportTable.h"
#include "RoleTable.h"
#include "audio/AudioMixer.h"
#include "audio/WavWriter.h"

namespace {

using namespace mj::soundcheck;
namespace fs = std::filesystem;

struct Options {
    std::string recipes, reference, cheer, write;
    std::vector<std::string> files;
};

// Walks the arguments once; whatever is not one of the four valued flags is taken as a file to
// check. A flag given twice keeps its last value.
Options ReadOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool valued = arg == "--recipes" || arg == "--reference" || arg == "--cheer" || arg == "--write";
        // Checked before any branch steps i forward, so argv[++i] below stays inside the
        // arguments. The exception reaches main, which prints it with the usage.
        if (valued && i + 1 >= argc) throw std::invalid_argument(arg + " needs a value");
        if (arg == "--recipes")
            options.recipes = argv[++i];
        else if (arg == "--reference")
            options.reference = argv[++i];
        else if (arg == "--cheer")
            options.cheer = argv[++i];
        else if (arg == "--write")
            options.write = argv[++i];
        else
            options.files.push_back(arg);
    }
    return options;
}

// Role, target and loop flag from the recipe named like the clip, when there is one.
void ReadRecipe(const std::string& dir, ReportLine& line) {
    // line.name has to be set by now, as it picks the recipe: Click.wav is looked up as
    // Click.json. Without such a file the line keeps its defaults, a Recording with no role.
    std::ifstream in(fs::path(dir) / (line.name + ".json"));
    if (!in) return;
    nlohmann::json recipe = nlohmann::json::parse(in);
    auto roles = mj::sfx::RoleTable::ReadFile((fs::path(dir) / "roles.json").string());
    // A recipe that doesn't mention "loop" makes a OneShot, so Recording is left for clips without
    // a recipe.
    line.kind = recipe.value("loop", false) ? ClipKind::Loop : ClipKind::OneShot;
    line.role = mj::sfx::RoleOf(recipe);
    const mj::sfx::LoudnessTarget& target = roles.Target(line.role);
    line.target = target.lufs;
    line.integrated = target.measure == mj::sfx::LoudnessMeasure::Integrated;
}

// Prints each row as soon as its clip is examined, so when a later file throws, the rows before it
// are already out and the files after it are not checked. The reference is loaded once, before the
// header, and compared with every clip.
void CheckFiles(const Options& options) {
    std::shared_ptr<mj::AudioClip> reference;
    if (!options.reference.empty()) reference = mj::AudioClip::LoadWav(options.reference);
    PrintHeader(std::cout);
    for (const std::string& file : options.files) {
        auto clip = mj::AudioClip::LoadWav(file);
        ReportLine line;
        line.name = fs::path(file).stem().string();
        if (!options.recipes.empty()) ReadRecipe(options.recipes, line);
        std::vector<float> samples = clip->Floats();
        line.report = Examine(samples, clip->channels, clip->sampleRate);
        // Without a reference the distortion stays 0, which the table prints as 0.0.
        if (reference) line.distortion = DistortionBelowSignal(samples, reference->Floats(), clip->channels);
        PrintLine(std::cout, line);
    }
}

// Needs no reference file: it renders the same mix twice and measures the first render against the
// second, which differs only in its master volume.
void CheckCheer(const Options& options) {
    CheerMix mix;
    mix.jingle = mj::AudioClip::LoadWav((fs::path(options.cheer) / "Success1.wav").string());
    mix.music = mj::AudioClip::LoadWav((fs::path(options.cheer) / "Music.wav").string());
    std::vector<float> loud = Render(mix);
    // A gain of 0.01 is 40 dB below a gain of 1 (20 * log10(0.01) = -40). It must be set after the
    // first Render, whose samples are the ones examined and written out.
    mix.masterVolume = 0.01f;
    std::vector<float> clean = Render(mix);
    ReportLine line;
    line.name = "nine Success1 + Music";
    line.kind = ClipKind::Recording;
    line.report = Examine(loud, mj::AudioMixer::CHANNELS, mj::AudioMixer::SAMPLE_RATE);
    line.distortion = DistortionBelowSignal(loud, clean, mj::AudioMixer::CHANNELS);
    PrintHeader(std::cout);
    PrintLine(std::cout, line);
    if (!options.write.empty()) {
        mj::WavWriter wav(options.write);
        // The samples are interleaved, so dividing by the channel count turns their number into
        // frames: with two channels, 88200 samples are 44100 frames.
        wav.Append(loud.data(), int(loud.size() / mj::AudioMixer::CHANNELS));
    }
}

}  // namespace

// --cheer takes precedence, and files named beside it are not looked at. The exit status tells
// only whether the check ran: faults show in the verdict column and still give 0, while an
// exception gives 2.
int main(int argc, char** argv) {
    try {
        Options options = ReadOptions(argc, argv);
        if (!options.cheer.empty())
            CheckCheer(options);
        else if (!options.files.empty())
            CheckFiles(options);
        else
            throw std::invalid_argument("nothing to check");
    } catch (const std::exception& e) {
        std::cerr << "soundcheck: " << e.what() << "\n"
                  << "usage: soundcheck [--recipes DIR] [--reference REF.wav] FILE.wav...\n"
                  << "       soundcheck --cheer SOUNDS_DIR [--write OUT.wav]\n";
        return 2;
    }
    return 0;
}
