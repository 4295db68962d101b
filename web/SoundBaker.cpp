/*
 * Turns a folder of sound recipes into WAV files, one for each call of Step. The constructor
 * gathers and sorts the recipes and makes the output folder; Step then works through that list by
 * index. Done and Total read the same index and list, so they can be asked between calls.
 */
#include "SoundBaker.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "RecipeFile.h"
#include "WavWriter.h"

namespace mj {

namespace {
constexpr int SAMPLE_RATE = 44100;  // as the build's sfxsynth renders them
}

SoundBaker::SoundBaker(const std::filesystem::path& recipesDir, std::filesystem::path outDir)
    : _outDir(std::move(outDir)) {
    // A recipes folder that cannot be opened gives an empty list, and the first Step returns
    // false.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(recipesDir, error))
        if (entry.path().extension() == ".json" && sfx::IsRecipeFileName(entry.path().filename().string()))
            _recipes.push_back(entry.path());
    std::sort(_recipes.begin(), _recipes.end());
    std::filesystem::create_directories(_outDir, error);
}

bool SoundBaker::Step() {
    if (_next >= Total()) return false;
    // The index moves on before the rendering, so a recipe that throws counts as done and is not
    // tried again.
    const std::filesystem::path& recipe = _recipes[size_t(_next++)];
    try {
        sfx::RenderedSound sound = sfx::RenderRecipeFile(recipe.string(), SAMPLE_RATE);
        sfx::WriteWav((_outDir / recipe.stem()).string() + ".wav", sound);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "moonjourney: %s: %s\n", recipe.string().c_str(), e.what());
    }
    return _next < Total();
}

}  // namespace mj
