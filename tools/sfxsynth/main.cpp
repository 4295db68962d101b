// sfxsynth OUT_DIR RECIPE.json...
// Renders each recipe to OUT_DIR/<recipe file stem>.wav, as loud as roles.json beside it says for
// the recipe's role.
#include <filesystem>
#include <iomanip>
#include <iostream>

#include "RecipeFile.h"
#include "WavWriter.h"

namespace {

constexpr int SAMPLE_RATE = 44100;

void RenderFile(const std::filesystem::path& recipePath, const std::filesystem::path& outDir) {
    auto sound = mj::sfx::RenderRecipeFile(recipePath.string(), SAMPLE_RATE);
    // Not an error: a short click can not reach the level a longer sound does without peaking.
    if (sound.heldBack > 0.05) {
        std::cerr << recipePath.filename().string() << ": held " << std::fixed << std::setprecision(1)
                  << sound.heldBack << " dB under its target by the -1 dBTP ceiling\n";
    }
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
