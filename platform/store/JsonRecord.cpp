/*
 * Keeps a record as an ordered JSON object behind a private Impl, so users of the header do not
 * need the JSON library. Parse first tries the text whole, then falls back to the members
 * SalvageMembers finds, marking the record as salvaged. Setters add or overwrite a member, and the
 * typed getters go through Find and treat a wrong type like a missing key.
 */
#include "JsonRecord.h"

#include <nlohmann/json.hpp>

#include "JsonDepth.h"
#include "JsonMembers.h"

namespace mj {

struct JsonRecord::Impl {
    nlohmann::ordered_json value = nlohmann::ordered_json::object();

    const nlohmann::ordered_json* Find(const std::string& key) const {
        auto it = value.find(key);
        return it == value.end() ? nullptr : &*it;
    }
};

JsonRecord::JsonRecord() : _impl(std::make_unique<Impl>()) {}
// Defined here, as the moves below are, because unique_ptr needs the complete Impl to delete it.
JsonRecord::~JsonRecord() = default;
// Copies the JSON itself, so the two records share no members; other must still own its Impl.
JsonRecord::JsonRecord(const JsonRecord& other)
    : _impl(std::make_unique<Impl>(*other._impl)), _salvaged(other._salvaged) {}
JsonRecord& JsonRecord::operator=(const JsonRecord& other) {
    if (this != &other) *_impl = *other._impl, _salvaged = other._salvaged;
    return *this;
}
JsonRecord::JsonRecord(JsonRecord&& other) noexcept = default;
JsonRecord& JsonRecord::operator=(JsonRecord&& other) noexcept = default;

std::optional<JsonRecord> JsonRecord::Parse(const std::string& text) {
    JsonRecord record;
    // Depth is checked before parsing; text that nests too deep goes straight to the salvage
    // below, where only the members that are too deep themselves are dropped.
    if (!NestsDeeperThan(text)) {
        auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
        // Valid JSON of another kind, such as an array, is refused here; only text that failed to
        // parse goes on to be salvaged.
        if (!parsed.is_discarded() && !parsed.is_object()) return std::nullopt;
        if (!parsed.is_discarded()) {
            record._impl->value = std::move(parsed);
            return record;
        }
    }
    for (const JsonMember& member : SalvageMembers(text)) {
        if (NestsDeeperThan(member.value)) continue;
        auto value = nlohmann::ordered_json::parse(member.value, nullptr, false);
        // A repeated key keeps its last readable value. From {"a":1,"b":2 only a survives, since b
        // is cut off before a comma or brace.
        if (!value.is_discarded()) record._impl->value[member.key] = std::move(value);
    }
    if (record._impl->value.empty()) return std::nullopt;
    record._salvaged = true;
    return record;
}

void JsonRecord::SetBool(const std::string& key, bool value) {
    _impl->value[key] = value;
}
void JsonRecord::SetInt(const std::string& key, long long value) {
    _impl->value[key] = value;
}
void JsonRecord::SetString(const std::string& key, const std::string& value) {
    _impl->value[key] = value;
}

std::optional<bool> JsonRecord::GetBool(const std::string& key) const {
    const auto* v = _impl->Find(key);
    if (!v || !v->is_boolean()) return std::nullopt;
    return v->get<bool>();
}

std::optional<long long> JsonRecord::GetInt(const std::string& key) const {
    const auto* v = _impl->Find(key);
    if (!v) return std::nullopt;
    // A number written as 3.0 is stored as floating point, so it reads as absent rather than being
    // rounded.
    if (v->is_number_integer()) return v->get<long long>();
    return std::nullopt;
}

std::optional<std::string> JsonRecord::GetString(const std::string& key) const {
    const auto* v = _impl->Find(key);
    if (!v || !v->is_string()) return std::nullopt;
    return v->get<std::string>();
}

bool JsonRecord::Has(const std::string& key) const {
    return _impl->Find(key) != nullptr;
}

std::string JsonRecord::Dump() const {
    return _impl->value.dump();
}

}  // namespace mj
