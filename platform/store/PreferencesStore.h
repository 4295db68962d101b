#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace mj {

// Small string settings kept in a JSON object file. Reading never fails: a missing or empty file
// reads as empty and entries that are not strings are skipped. A damaged or unreadable file is
// moved aside (prefs.json.broken-1, with one warning) and every entry that still reads is kept.
// Each change is saved at once, atomically; when saving fails the value still holds for this run,
// and stderr hears of it once until a save works again. A file larger than MAX_FILE_BYTES is moved
// aside and reads as empty.
class PreferencesStore {
  public:
    // Far more than the game ever writes.
    static constexpr std::uintmax_t MAX_FILE_BYTES = 1 << 20;

    // The folder is created if missing.
    explicit PreferencesStore(const std::string& directory, const std::string& fileName = "prefs.json");
    virtual ~PreferencesStore() = default;
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    bool HasKey(const std::string& key) const;
    // Both return false when the change could not be written to disk.
    bool SetString(const std::string& key, const std::string& value);
    bool DeleteKey(const std::string& key);

    const std::string& FilePath() const { return _path; }
    const std::string& TempPath() const { return _tempPath; }

  protected:
    // Runs after the new contents are safely in the temp file, before it replaces the old file.
    // Returning false stops the save there, as a crash at that moment would.
    virtual bool BeforeReplace() { return true; }

  private:
    void Load();
    bool Save();
    void ClearLeftover();
    void Report(bool saved, const std::string& why);

    std::string _folder;
    std::string _path;
    std::string _tempPath;
    std::map<std::string, std::string> _values;
    bool _failing = false;
};

}  // namespace mj
