#include "PreferencesStore.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include <nlohmann/json.hpp>

#include "AtomicWrite.h"
#include "JsonDepth.h"
#include "JsonMembers.h"

#ifdef __EMSCRIPTEN__
extern "C" void mj_web_persist_profile();  // web/library.js
#endif

namespace mj {

namespace fs = std::filesystem;

namespace {

// Nothing when the file cannot be read.
std::optional<std::string> ReadWhole(const std::string& path) {
    try {
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::nullopt;
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) return std::nullopt;
        return text;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// The first "<path>.<why>-<n>" not taken yet.
std::string SetAsideName(const std::string& path, const char* why) {
    std::error_code error;
    for (int n = 1;; ++n) {
        std::string name = path + "." + why + "-" + std::to_string(n);
        if (!fs::exists(fs::symlink_status(name, error))) return name;
    }
}

// A file the game can not use whole is kept for whoever wants to look at it, under another name,
// so that the next save does not overwrite it.
void SetAside(const std::string& path, const char* why, const std::string& problem) {
    std::string aside = SetAsideName(path, why);
    std::error_code error;
    fs::rename(path, aside, error);
    std::fprintf(stderr, "moonjourney: %s %s; %s\n", path.c_str(), problem.c_str(),
                 error ? ("could not move it aside: " + error.message()).c_str()
                       : ("moved it to " + aside + " and kept what could be read").c_str());
}

void KeepStrings(const nlohmann::json& doc, std::map<std::string, std::string>& values) {
    for (const auto& [key, value] : doc.items())
        if (value.is_string()) values[key] = value.get<std::string>();
}

// Saves go through "<path>.tmp" unless something that is not a plain file sits there, which is
// not the store's to delete.
std::string FreeTempPath(const std::string& path) {
    std::string candidate = path + ".tmp";
    std::error_code error;
    for (int n = 1; n < 10; ++n) {
        fs::file_status status = fs::symlink_status(candidate, error);
        if (!fs::exists(status) || fs::is_regular_file(status)) return candidate;
        candidate = path + ".tmp-" + std::to_string(n);
    }
    return candidate;
}

}  // namespace

PreferencesStore::PreferencesStore(const std::string& directory, const std::string& fileName) {
    fs::path folder = directory.empty() ? fs::path(".") : fs::path(directory);
    _folder = folder.string();
    std::error_code ignored;
    MakeFolderDurably(folder, ignored);
    _path = (folder / fileName).string();
    _tempPath = FreeTempPath(_path);
    // A temp file here is a save that never finished; the real file still holds the last good one.
    ClearLeftover();
    Load();
}

// Only a plain file there can be a save of ours that never finished.
void PreferencesStore::ClearLeftover() {
    std::error_code error;
    if (fs::is_regular_file(fs::symlink_status(_tempPath, error))) fs::remove(_tempPath, error);
}

void PreferencesStore::Load() {
    std::error_code error;
    if (!fs::is_regular_file(_path, error)) return;
    std::uintmax_t size = fs::file_size(_path, error);
    if (error) return;
    if (size > MAX_FILE_BYTES)
        return SetAside(_path, "too-large", "is " + std::to_string(size) + " bytes, far more than a profile");
    std::optional<std::string> text = ReadWhole(_path);
    if (!text) return SetAside(_path, "broken", "can not be read");
    if (IsBlank(*text)) return;
    if (!NestsDeeperThan(*text)) {
        auto doc = nlohmann::json::parse(*text, nullptr, false);
        if (!doc.is_discarded() && doc.is_object()) return KeepStrings(doc, _values);
    }
    nlohmann::json salvaged = nlohmann::json::object();
    for (const JsonMember& member : SalvageMembers(*text))
        if (!NestsDeeperThan(member.value))
            salvaged[member.key] = nlohmann::json::parse(member.value, nullptr, false);
    KeepStrings(salvaged, _values);
    SetAside(_path, "broken", "is damaged");
}

bool PreferencesStore::Save() {
    nlohmann::json doc = nlohmann::json::object();
    for (auto& [key, value] : _values) doc[key] = value;
    // Invalid UTF-8 in a value is replaced rather than thrown.
    std::string text = doc.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
    // The folder may have been missing or read-only at start and be usable now.
    std::error_code folderError;
    if (!MakeFolderDurably(_folder, folderError)) {
        Report(false, "the folder can not be made: " + folderError.message());
        return false;
    }
    ClearLeftover();
    errno = 0;
    bool ok = WriteAtomically(_path, _tempPath, text, [this] { return BeforeReplace(); });
    Report(ok, errno ? std::strerror(errno) : "interrupted");
#ifdef __EMSCRIPTEN__
    // The browser keeps the folder in memory; this writes it through to persistent storage.
    if (ok) mj_web_persist_profile();
#endif
    return ok;
}

// Says so once when saving stops working, and again only after it has worked in between.
void PreferencesStore::Report(bool saved, const std::string& why) {
    if (saved || _failing) {
        _failing = !saved;
        return;
    }
    _failing = true;
    std::fprintf(stderr, "moonjourney: cannot save %s (%s); this run keeps its settings in memory\n",
                 _path.c_str(), why.c_str());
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
