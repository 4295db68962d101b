/*
 * Indexes .wav files by stem at construction and decodes them on demand. Get looks first among the
 * decoded clips, then the indexed paths, then the late clips. The constructor rejects names shared
 * between files or with a late clip, so a name has one source.
 */
#include "ClipLibrary.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "LateClips.h"
#include "LoadContext.h"
#include "audio/AudioClip.h"

namespace mj {

namespace fs = std::filesystem;

ClipLibrary::ClipLibrary(const std::vector<std::string>& directories, std::shared_ptr<const LateClips> late)
    : _late(std::move(late)) {
    std::vector<std::string> files;
    for (const auto& directory : directories) {
        std::error_code error;
        // A folder that is missing or cannot be queried is skipped without an error.
        if (!fs::is_directory(directory, error)) continue;
        std::vector<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(directory))
            if (entry.is_regular_file() && entry.path().extension() == ".wav")
                found.push_back(entry.path().string());
        // Directory order is unspecified; sorting makes the same file be reported for a clash on
        // every machine.
        std::sort(found.begin(), found.end());
        files.insert(files.end(), found.begin(), found.end());
    }
    for (auto& path : files) {
        // Subfolders do not separate names: a/hit.wav and b/hit.wav clash as "hit".
        std::string name = fs::path(path).stem().string();
        auto [it, added] = _paths.emplace(name, path);
        if (!added) throw ContentError(path + ": clip name \"" + name + "\" is also used by " + it->second);
        if (_late && _late->Has(name))
            throw ContentError(path + ": clip name \"" + name + "\" is also a clip rendered later");
    }
}

bool ClipLibrary::Has(std::string_view name) const {
    return _paths.contains(std::string(name)) || (_late && _late->Has(name));
}

std::shared_ptr<const AudioClip> ClipLibrary::Get(std::string_view name) {
    std::string key(name);
    if (auto it = _loaded.find(key); it != _loaded.end()) return it->second;
    auto path = _paths.find(key);
    // Late clips are not kept in _loaded, so each request goes to _late again.
    if (path == _paths.end()) return _late ? _late->Get(name) : nullptr;
    std::shared_ptr<AudioClip> clip;
    try {
        clip = AudioClip::LoadWav(path->second);
    } catch (const std::runtime_error& e) {
        throw ContentError(std::string(e.what()));
    }
    if (!clip) throw ContentError(path->second + ": cannot decode the clip");
    clip->name = key;
    // Reached only on success, so a failed clip is tried again on the next request.
    _loaded.emplace(key, clip);
    return clip;
}

std::vector<std::string> ClipLibrary::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, path] : _paths) names.push_back(name);
    if (_late)
        for (auto& name : _late->Names()) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace mj
