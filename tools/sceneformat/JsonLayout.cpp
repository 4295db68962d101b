/*
 * Lays out a JSON value by walking it recursively: each value stays on one line if its shape
 * allows it and the line has room, otherwise it is opened up and its items face the same choice
 * one level deeper.
 */
#include "JsonLayout.h"

#include <algorithm>

namespace mj::sceneformat {

using nlohmann::ordered_json;

namespace {

bool IsScalar(const ordered_json& v) {
    return !v.is_structured();
}

// Points, colours and key frames: a few numbers or strings, or a few lists of them.
bool IsScalarList(const ordered_json& v) {
    // The limit holds at each level, so [[0, 1], [1, 2]] passes, but a list of nine numbers does
    // not.
    if (!v.is_array() || v.size() > SHORT_ARRAY) return false;
    return std::all_of(v.begin(), v.end(),
                       [](const ordered_json& item) { return IsScalar(item) || IsScalarList(item); });
}

bool IsFlatItem(const ordered_json& v) {
    return IsScalar(v) || v.empty() || IsScalarList(v);
}

// A component or a small node with plain fields.
bool IsFlatObject(const ordered_json& v) {
    return v.is_object() && std::all_of(v.begin(), v.end(), IsFlatItem);
}

// Also lets through a short array of flat objects, one level more than IsFlatItem allows.
bool MayStayOnOneLine(const ordered_json& v) {
    if (IsFlatItem(v) || IsFlatObject(v)) return true;
    return v.is_array() && v.size() <= SHORT_ARRAY && std::all_of(v.begin(), v.end(), IsFlatObject);
}

std::string Key(const std::string& key) {
    // Dumping the key as a JSON string adds the quotes and escapes.
    return ordered_json(key).dump() + ": ";
}

std::string OneLine(const ordered_json& v) {
    if (IsScalar(v)) return v.dump();
    bool object = v.is_object();
    std::string text(1, object ? '{' : '[');
    bool first = true;
    for (auto item = v.begin(); item != v.end(); ++item) {
        if (!first) text += ", ";
        first = false;
        if (object) text += Key(item.key());
        text += OneLine(item.value());
    }
    return text + (object ? '}' : ']');
}

// Writes v after `lead` (the indent and key already on the line); `tail` is what follows it there.
void Write(const ordered_json& v, size_t indent, size_t lead, size_t tail, std::string& out) {
    // Scalars and empty containers cannot be broken up, so they are written whatever the width.
    if (IsScalar(v) || v.empty()) {
        out += OneLine(v);
        return;
    }
    if (MayStayOnOneLine(v)) {
        std::string line = OneLine(v);
        // With a lead of 20 and a comma to follow, a text of 79 characters just fits the 100 and
        // one of 80 is broken up.
        if (lead + line.size() + tail <= LINE_WIDTH) {
            out += line;
            return;
        }
    }
    bool object = v.is_object();
    std::string inner(indent + 2, ' ');
    out += object ? "{\n" : "[\n";
    size_t left = v.size();
    for (auto item = v.begin(); item != v.end(); ++item) {
        std::string key = object ? Key(item.key()) : std::string();
        out += inner + key;
        // The last item gets no comma, which also leaves it one more column.
        size_t comma = --left > 0 ? 1 : 0;
        Write(item.value(), indent + 2, inner.size() + key.size(), comma, out);
        out += comma ? ",\n" : "\n";
    }
    out += std::string(indent, ' ') + (object ? '}' : ']');
}

}  // namespace

std::string FormatJson(const ordered_json& value) {
    std::string out;
    Write(value, 0, 0, 0, out);
    return out + "\n";
}

}  // namespace mj::sceneformat
