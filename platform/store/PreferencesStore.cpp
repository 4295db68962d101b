#include "PreferencesStore.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include <nlohmann/json.hpp>

#include "AtomicWrite.h"
#include "JsonDepth.h"

#ifdef __EMSCRIPTEN__
extern "C" void mj_web_persist_profile();  // web/library.js
#endif

namespace mj {

namespace fs = std::filesystem;

namespace {

// Empty when the file cannot be read for any reason; a damaged save must not stop the game.
std::string ReadWhole(const std::string& path) {
    try {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    } catch (const std::exception&) {
        return {};
    }
}

// The first "<path>.too-large-<n>" not taken yet.
std::string SetAsideName(const std::string& path) {
    std::error_code error;
    for (int n = 1;; ++n) {
        std::string name = path + ".too-large-" + std::to_string(n);
        if (!fs::exists(fs::symlink_status(name, error))) return name;
    }
}

// A file far larger than the game writes would be read and rewritten at every save; it is kept for
// whoever wants to look at it, under another name, and the game starts afresh.
void SetAside(const std::string& path, std::uintmax_t size) {
    std::string aside = SetAsideName(path);
    std::error_code error;
    fs::rename(path, aside, error);
    std::fprintf(stderr, "moonjourney: %s is %ju bytes, far more than a profile; %s\n", path.c_str(), size,
                 error ? ("could not move it aside: " + error.message()).c_str()
                       : ("moved it to " + aside + " and started afresh").c_str());
}

}  // namespace

PreferencesStore::PreferencesStore(const std::string& directory, const std::string& fileName) {
    fs::path folder = directory.empty() ? fs::path(".") : fs::path(directory);
    _folder = folder.string();
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    _path = (folder / fileName).string();
    _tempPath = _path + ".tmp";
    // A temp file here is a save that never finished; the real file still holds the last good one.
    ClearLeftover();
    Load();
}

void PreferencesStore::ClearLeftover() {
    std::error_code error;
    if (fs::exists(fs::symlink_status(_tempPath, error))) fs::remove_all(_tempPath, error);
}

void PreferencesStore::Load() {
    std::error_code error;
    if (!fs::is_regular_file(_path, error)) return;
    std::uintmax_t size = fs::file_size(_path, error);
    if (error) return;
    if (size > MAX_FILE_BYTES) return SetAside(_path, size);
    std::string text = ReadWhole(_path);
    if (NestsDeeperThan(text)) return;
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return;
    for (const auto& [key, value] : doc.items())
        if (value.is_string()) _values[key] = value.get<std::string>();
}

bool PreferencesStore::Save() {
    nlohmann::json doc = nlohmann::json::object();
    for (auto& [key, value] : _values) doc[key] = value;
    // Invalid UTF-8 in a value is replaced rather than thrown.
    std::string text = doc.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
    // The folder may have been missing or read-only at start and be usable now.
    std::error_code ignored;
    fs::create_directories(_folder, ignored);
    ClearLeftover();
    errno = 0;
    bool ok = WriteAtomically(_path, _tempPath, text, [this] { return BeforeReplace(); });
    Report(ok);
#ifdef __EMSCRIPTEN__
    // The browser keeps the folder in memory; this writes it through to persistent storage.
    if (ok) mj_web_persist_profile();
#endif
    return ok;
}

// Says so once when saving stops working, and again only after it has worked in between.
void PreferencesStore::Report(bool saved) {
    if (saved || _failing) {
        _failing = !saved;
        return;
    }
    _failing = true;
    std::fprintf(stderr, "moonjourney: cannot save %s (%s); this run keeps its settings in memory\n",
                 _path.c_str(), errno ? std::strerror(errno) : "interrupted");
}

std::string PreferencesStore::GetString(const std::string& key, const std::string& fallback) const {
    auto it = _values.find(key);
    return it == _values.end() ? fallback : it->second;
}

bool PreferencesStore::HasKey(const std::string& key) const {
    return _values.contains(key);
}

bool PreferencesStore::SetString(const std::string& key, const std::string& value) {
    _values[key] = value;
    return Save();
}

bool PreferencesStore::DeleteKey(const std::string& key) {
    if (_values.erase(key) == 0) return true;
    return Save();
}

}  // namespace mj
