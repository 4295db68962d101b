// Keeps the scene files in one readable layout.
//   sceneformat FILES/DIRS...          rewrites each file that is not laid out yet
//   sceneformat --check FILES/DIRS...  lists each such file and exits 1, changing nothing
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "JsonLayout.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> JsonFiles(const std::vector<std::string>& args) {
    std::vector<fs::path> files;
    for (const auto& arg : args) {
        if (!fs::is_directory(arg)) {
            files.emplace_back(arg);
            continue;
        }
        for (auto& entry : fs::recursive_directory_iterator(arg))
            if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

bool ReadText(const fs::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::stringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

enum class Outcome { FORMATTED, CHANGED, FAILED };

Outcome FormatFile(const fs::path& file, bool check) {
    std::string text;
    if (!ReadText(file, text)) {
        std::cerr << file.string() << ": cannot read\n";
        return Outcome::FAILED;
    }
    std::string formatted;
    try {
        formatted = mj::sceneformat::FormatJson(nlohmann::ordered_json::parse(text));
    } catch (const nlohmann::json::exception& e) {
        std::cerr << file.string() << ": " << e.what() << "\n";
        return Outcome::FAILED;
    }
    if (formatted == text) return Outcome::FORMATTED;
    if (check) {
        std::cout << file.string() << "\n";
        return Outcome::CHANGED;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << formatted;
    if (!out) {
        std::cerr << file.string() << ": cannot write\n";
        return Outcome::FAILED;
    }
    return Outcome::CHANGED;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    bool check = !args.empty() && args.front() == "--check";
    if (check) args.erase(args.begin());
    if (args.empty()) {
        std::cerr << "usage: sceneformat [--check] FILES/DIRS...\n";
        return 2;
    }
    bool failed = false, unformatted = false;
    for (const auto& file : JsonFiles(args)) {
        Outcome outcome = FormatFile(file, check);
        failed |= outcome == Outcome::FAILED;
        unformatted |= check && outcome == Outcome::CHANGED;
    }
    if (failed) return 2;
    return unformatted ? 1 : 0;
}
