// One sound recipe beside a fixed roles.json, the way sfxsynth takes it: a bad recipe is an exception
// with a message (sfxsynth reports it and goes on); one that reads renders to finite samples within
// the true-peak ceiling. Recipes that would take long to render are only read.
#include <algorithm>
#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "RecipeFile.h"
#include "RecipeReader.h"
#include "content_temp_assets.h"

namespace {

const char* const ROLES = R"({
  "music": {"measure": "integrated", "loudness": -20},
  "effect": {"measure": "momentary", "loudness": -17}
})";

// Low, to keep each input quick; the synthesis does not change with the rate.
constexpr int SAMPLE_RATE = 8000;
// Voice-seconds rendered at most for one input.
constexpr double MAX_WORK_SECONDS = 30;

double WorkSeconds(const mj::sfx::Recipe& recipe) {
    double work = 0;
    for (const auto& voice : recipe.voices)
        work += (voice.wholeLoop ? recipe.length : voice.duration + voice.envelope.release) *
                double(1 + voice.partials.size());
    double length = recipe.length;
    for (const auto& voice : recipe.voices)
        length = std::max(length, voice.start + voice.duration + voice.envelope.release);
    return work + length * double(1 + recipe.echoes.size());
}

bool Cheap(const std::string& text) {
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) return true;
    mj::sfx::Recipe recipe = mj::sfx::ReadRecipe(json);
    return WorkSeconds(recipe) <= MAX_WORK_SECONDS;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const mj::testing::TempAssets folder;
    static const bool written = (folder.Write("roles.json", ROLES), true);
    (void)written;
    std::string text = mj::fuzz::TextOf(data, size);
    folder.Write("Fuzz.json", text);
    try {
        if (!Cheap(text)) return 0;
        mj::sfx::RenderedSound sound = mj::sfx::RenderRecipeFile(folder.PathOf("Fuzz.json"), SAMPLE_RATE);
        for (float sample : sound.samples)
            mj::fuzz::Require(std::isfinite(sample) && std::fabs(sample) <= 1,
                              "a rendered sample is finite and in range");
    } catch (const std::exception&) {
    }
    return 0;
}
