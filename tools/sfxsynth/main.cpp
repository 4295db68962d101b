// sfxsynth OUT_DIR RECIPE.json...
// Renders each recipe to OUT_DIR/<recipe file stem>.wav.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "Mixer.h"
#include "RecipeReader.h"
#include "WavWriter.h"

namespace {

constexpr int SAMPLE_RATE = 44100;

void RenderFile(const std::filesystem::path& recipePath, const std::filesystem::path& outDir) {
    std::ifstream in(recipePath);
    if (!in) throw std::runtime_error("cannot read");
    auto recipe = mj::sfx::ReadRecipe(nlohmann::json::parse(in));
    auto sound = mj::sfx::Render(recipe, SAMPLE_RATE);
    mj::sfx::WriteWav((outDir / recipePath.stem()).string() + ".wav", sound);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: sfxsynth OUT_DIR RECIPE.json...\n";
        return 2;
    }
    std::filesystem::path outDir = argv[1];
    std::filesystem::create_directories(outDir);
    int failures = 0;
    for (int i = 2; i < argc; ++i) {
        try {
            RenderFile(argv[i], outDir);
        } catch (const std::exception& e) {
            std::cerr << argv[i] << ": " << e.what() << "\n";
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
