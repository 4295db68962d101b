#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace mj {

class AudioClip;

// Every *.wav under a folder by file stem; a clip is decoded the first time it is asked for.
class ClipLibrary {
  public:
    ClipLibrary() = default;
    // Throws ContentError on a duplicate name.
    explicit ClipLibrary(const std::string& directory) : ClipLibrary(std::vector<std::string>{directory}) {}
    // Several folders, scanned in order (the authored clips and the ones made at build time).
    explicit ClipLibrary(const std::vector<std::string>& directories);

    bool Has(std::string_view name) const { return _paths.contains(std::string(name)); }
    // nullptr when there is no such clip; ContentError when the file cannot be decoded.
    std::shared_ptr<const AudioClip> Get(std::string_view name);
    std::vector<std::string> Names() const;  // sorted

  private:
    std::unordered_map<std::string, std::string> _paths;
    std::unordered_map<std::string, std::shared_ptr<const AudioClip>> _loaded;
};

}  // namespace mj
