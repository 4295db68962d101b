#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace mj {

// Renders the sound recipes into clips on the device, one recipe a call, so the download carries
// the small recipes rather than the rendered sound and the page can draw its loading bar between
// them. The clips are the ones the native build renders with sfxsynth.
class SoundBaker {
  public:
    SoundBaker(const std::filesystem::path& recipesDir, std::filesystem::path outDir);
    // Renders the next recipe; false once every recipe is rendered. A broken recipe is skipped
    // with a message: the game then plays without that sound.
    bool Step();
    int Done() const { return _next; }
    int Total() const { return int(_recipes.size()); }

  private:
    std::vector<std::filesystem::path> _recipes;
    std::filesystem::path _outDir;
    int _next = 0;
};

}  // namespace mj
