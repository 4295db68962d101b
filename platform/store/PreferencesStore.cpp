#include "PreferencesStore.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include <nlohmann/json.hpp>

#include "AtomicWrite.h"

namespace mj {

namespace {

// Empty when the file cannot be read for any reason; a damaged save must not stop the game.
std::string ReadWhole(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return {};
    try {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

PreferencesStore::PreferencesStore(std::string directory, std::string fileName) {
    std::filesystem::path folder =
        directory.empty() ? std::filesystem::path(".") : std::filesystem::path(directory);
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    _path = (folder / fileName).string();
    _tempPath = _path + ".tmp";
    // A temp file here is a save that never finished; the real file still holds the last good one.
    std::remove(_tempPath.c_str());
    Load();
}

void PreferencesStore::Load() {
    auto doc = nlohmann::json::parse(ReadWhole(_path), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return;
    for (auto& [key, value] : doc.items())
        if (value.is_string()) _values[key] = value.get<std::string>();
}

bool PreferencesStore::Save() {
    nlohmann::json doc = nlohmann::json::object();
    for (auto& [key, value] : _values) doc[key] = value;
    // Invalid UTF-8 in a value is replaced rather than thrown.
    std::string text = doc.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
    return WriteAtomically(_path, _tempPath, text, [this] { return BeforeReplace(); });
}

std::string PreferencesStore::GetString(const std::string& key, const std::string& fallback) const {
    auto it = _values.find(key);
    return it == _values.end() ? fallback : it->second;
}

bool PreferencesStore::HasKey(const std::string& key) const {
    return _values.count(key) != 0;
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
