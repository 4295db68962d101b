/*
 * Splits the text of a JSON object into members without parsing it whole, so damage in one value
 * need not cost the others. SalvageMembers walks the object's own level, using StringEnd and
 * ValueEnd to find where each key and value stops. Only keys are parsed; values are cut out as
 * trimmed text for the caller to judge.
 */
#include "JsonMembers.h"

#include <nlohmann/json.hpp>

namespace mj {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

size_t SkipSpace(std::string_view text, size_t i) {
    while (i < text.size() && IsSpace(text[i])) ++i;
    return i;
}

// From the opening quote at i to just past the closing one; npos when the text ends first.
size_t StringEnd(std::string_view text, size_t i) {
    for (++i; i < text.size(); ++i) {
        // The character after a backslash is jumped over, so an escaped quote does not close the
        // string.
        if (text[i] == '\\')
            ++i;
        else if (text[i] == '"')
            return i + 1;
    }
    return std::string_view::npos;
}

// From i to the comma or brace that ends the member at the object's own level; npos when the text
// ends first.
size_t ValueEnd(std::string_view text, size_t i) {
    int depth = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '"') {
            i = StringEnd(text, i);
            if (i == std::string_view::npos) return i;
            continue;
        }
        // Tested before depth drops, so a nested bracket's own end is not taken for the member's:
        // in [2,3],"c" the first comma sits at depth 1, and the second, at depth 0, ends the
        // value.
        if (depth == 0 && (c == ',' || c == '}')) return i;
        if (c == '[' || c == '{') ++depth;
        if (c == ']' || c == '}') --depth;
        ++i;
    }
    return std::string_view::npos;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::vector<JsonMember> SalvageMembers(std::string_view text) {
    std::vector<JsonMember> members;
    size_t i = SkipSpace(text, 0);
    if (i >= text.size() || text[i] != '{') return members;
    ++i;
    while (true) {
        i = SkipSpace(text, i);
        if (i >= text.size() || text[i] == '}') break;
        if (text[i] == ',') {
            ++i;
            continue;
        }
        // A key without an opening quote gets an empty range, which does not parse as a string, so
        // the member is passed over and the scan goes on.
        size_t keyEnd = text[i] == '"' ? StringEnd(text, i) : i;
        size_t colon = keyEnd == std::string_view::npos ? keyEnd : SkipSpace(text, keyEnd);
        size_t end = ValueEnd(text, colon == std::string_view::npos ? text.size() : colon);
        if (end == std::string_view::npos) break;
        auto key = nlohmann::json::parse(text.substr(i, keyEnd - i), nullptr, false);
        if (keyEnd > i && colon < end && text[colon] == ':' && key.is_string())
            members.push_back(
                {key.get<std::string>(), std::string(Trimmed(text.substr(colon + 1, end - colon - 1)))});
        // Stays on the comma or brace: the next turn steps over the one and stops at the other.
        i = end;
    }
    return members;
}

}  // namespace mj
