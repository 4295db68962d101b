#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace mj::testing {

// A throw-away assets folder; files are written by path relative to it.
class TempAssets {
  public:
    TempAssets() {
        std::string pattern = (std::filesystem::temp_directory_path() / "mj_assets_XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        _dir = pattern;
    }
    ~TempAssets() {
        std::error_code error;
        std::filesystem::remove_all(_dir, error);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    const std::string& Dir() const { return _dir; }
    std::string PathOf(const std::string& relative) const { return _dir + "/" + relative; }

    void Write(const std::string& relative, const std::string& bytes) const {
        auto path = std::filesystem::path(PathOf(relative));
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    void Scene(const std::string& file, const std::string& json) const { Write("scene/" + file, json); }
    void Svg(const std::string& relative, int width, int height) const {
        Write("sprites/" + relative, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                                         std::to_string(width) + "\" height=\"" + std::to_string(height) +
                                         "\"></svg>");
    }

  private:
    std::string _dir;
};

// Renames the first node called from in a scene file (kept in the one scene layout, so the name
// reads "name": "X"); false when the file has no such node.
inline bool RenameFirstNode(const std::string& file, const std::string& from, const std::string& to) {
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    std::string content = text.str();
    std::string key = "\"name\": \"" + from + "\"";
    size_t at = content.find(key);
    if (at == std::string::npos) return false;
    content.replace(at, key.size(), "\"name\": \"" + to + "\"");
    std::ofstream(file, std::ios::binary) << content;
    return true;
}

}  // namespace mj::testing
