/*
 * Collects the JSON files to lay out, formats each in memory and writes back or lists those whose
 * text differs. A fault in one file is reported and the run goes on with the rest; the exit code
 * sums up all outcomes at the end.
 */
#include "FormatRun.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "JsonLayout.h"

namespace mj::sceneformat {

namespace fs = std::filesystem;

namespace {

// A path that is no folder is taken as it stands, whatever its extension, so a missing file is
// reported later by FormatFile. Sorting makes the order of the output repeatable.
std::vector<fs::path> JsonFiles(const std::vector<std::string>& paths) {
    std::vector<fs::path> files;
    for (const auto& path : paths) {
        if (!fs::is_directory(path)) {
            files.emplace_back(path);
            continue;
        }
        for (auto& entry : fs::recursive_directory_iterator(path))
            if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

bool ReadText(const fs::path& file, std::string& text) {
    // Binary mode keeps line endings as they are, so the later comparison is byte for byte.
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::stringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

enum class Outcome { KEPT, CHANGED, FAILED };

Outcome FormatFile(const fs::path& file, bool check, std::ostream& out, std::ostream& err) {
    std::string text;
    if (!ReadText(file, text)) {
        err << file.string() << ": cannot read\n";
        return Outcome::FAILED;
    }
    std::string formatted;
    try {
        formatted = FormatJson(nlohmann::ordered_json::parse(text));
    } catch (const nlohmann::json::exception& e) {
        err << file.string() << ": " << e.what() << "\n";
        return Outcome::FAILED;
    }
    if (formatted == text) return Outcome::KEPT;
    if (check) {
        out << file.string() << "\n";
        return Outcome::CHANGED;
    }
    // Opening truncates the file, so this comes only after parsing and formatting have succeeded.
    std::ofstream write(file, std::ios::binary | std::ios::trunc);
    write << formatted;
    if (!write) {
        err << file.string() << ": cannot write\n";
        return Outcome::FAILED;
    }
    return Outcome::CHANGED;
}

}  // namespace

int FormatPaths(const std::vector<std::string>& paths, bool check, std::ostream& out, std::ostream& err) {
    bool failed = false, unformatted = false;
    for (const auto& file : JsonFiles(paths)) {
        Outcome outcome = FormatFile(file, check, out, err);
        failed |= outcome == Outcome::FAILED;
        unformatted |= check && outcome == Outcome::CHANGED;
    }
    // A fault outranks an unformatted file.
    if (failed) return 2;
    return unformatted ? 1 : 0;
}

}  // namespace mj::sceneformat
