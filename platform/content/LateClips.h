#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mj {

class AudioClip;

// Clips whose sound arrives after the game has started (the browser renders them in the
// background). Each name is known from the start, so the scene binds to its clip as to any other;
// the clip stays silent until its sound is delivered, and every holder plays it from then on. A start
// asked for while it was silent stays silent: a sound never begins late.
class LateClips {
  public:
    explicit LateClips(const std::vector<std::string>& names);

    bool Has(std::string_view name) const { return _clips.find(name) != _clips.end(); }
    bool Ready(std::string_view name) const;
    // The one clip every holder of the name shares; nullptr for a name not expected.
    std::shared_ptr<const AudioClip> Get(std::string_view name) const;
    // Gives the named clip its sound, in place, on the game's thread (the browser mixes on that
    // thread too). False, and nothing changes, for a name not expected or already delivered.
    bool Deliver(std::string_view name, AudioClip sound);
    std::vector<std::string> Names() const;  // sorted

  private:
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> _clips;
};

}  // namespace mj
