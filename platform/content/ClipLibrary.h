#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace mj {

class AudioClip;
class LateClips;

// Every *.wav under a folder by file stem; a clip is decoded the first time it is asked for.
// Clips rendered after the start (LateClips) are found by name beside them.
class ClipLibrary {
  public:
    ClipLibrary() = default;
    // Throws ContentError on a duplicate name.
    explicit ClipLibrary(const std::string& directory, std::shared_ptr<const LateClips> late = nullptr)
        : ClipLibrary(std::vector<std::string>{directory}, std::move(late)) {}
    // Several folders, scanned in order (the authored clips and the ones made at build time), and
    // the clips that arrive later; a name in both is a duplicate too.
    explicit ClipLibrary(const std::vector<std::string>& directories,
                         std::shared_ptr<const LateClips> late = nullptr);

    bool Has(std::string_view name) const;
    // nullptr when there is no such clip; ContentError when the file cannot be decoded. A late
    // clip is given silent until its sound arrives.
    std::shared_ptr<const AudioClip> Get(std::string_view name);
    std::vector<std::string> Names() const;  // sorted

  private:
    std::unordered_map<std::string, std::string> _paths;
    std::shared_ptr<const LateClips> _late;
    std::unordered_map<std::string, std::shared_ptr<const AudioClip>> _loaded;
};

}  // namespace mj
