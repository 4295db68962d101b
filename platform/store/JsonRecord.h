#pragma once

#include <memory>
#include <optional>
#include <string>

namespace mj {

// A flat JSON object for saved records: members keep their insertion order and the text is compact.
// Reading is forgiving: a member of the wrong type reads as absent.
class JsonRecord {
  public:
    JsonRecord();
    ~JsonRecord();
    JsonRecord(const JsonRecord& other);
    JsonRecord& operator=(const JsonRecord& other);
    // A moved-from record may only be destroyed or assigned to.
    JsonRecord(JsonRecord&& other) noexcept;
    JsonRecord& operator=(JsonRecord&& other) noexcept;

    // Nothing when the text is not a JSON object. An object that does not parse whole (one
    // number no double holds, a cut-off end, one value nesting deeper than MAX_JSON_DEPTH) keeps
    // every member that still reads, and says so with Salvaged().
    static std::optional<JsonRecord> Parse(const std::string& text);
    bool Salvaged() const { return _salvaged; }

    void SetBool(const std::string& key, bool value);
    void SetInt(const std::string& key, long long value);
    void SetString(const std::string& key, const std::string& value);
    std::optional<bool> GetBool(const std::string& key) const;
    // Only integral numbers (no fraction, no exponent overflow) count as integers.
    std::optional<long long> GetInt(const std::string& key) const;
    std::optional<std::string> GetString(const std::string& key) const;
    bool Has(const std::string& key) const;

    std::string Dump() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
    bool _salvaged = false;
};

}  // namespace mj
