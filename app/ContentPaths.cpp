/*
 * Finds the installed content from the executable's folder, which SDL reports, and hands its parts
 * on as plain path strings.
 */
#include "ContentPaths.h"

#include <SDL.h>

#include <filesystem>

#include "content/ContentError.h"

namespace mj {

namespace fs = std::filesystem;

ContentPaths FindContentPaths(const std::string& executableDir) {
    const fs::path exe(executableDir);
    for (const fs::path& root : {exe / "share/moonjourney", exe / "../share/moonjourney"}) {
        std::error_code error;
        // The error_code overload does not throw, so a folder that can not be examined simply
        // counts as a miss.
        if (!fs::is_directory(root / "assets", error)) continue;
        // Drops the "..": /opt/bin/../share/moonjourney becomes /opt/share/moonjourney.
        fs::path base = root.lexically_normal();
        return {(base / "assets").string(), (base / "sounds").string(),
                (base / "fonts/ComicNeue-Bold.otf").string()};
    }
    throw ContentError("the game's content is missing: no share/moonjourney/assets in " + executableDir +
                       " or its parent folder");
}

std::string ExecutableDir() {
    char* path = SDL_GetBasePath();
    std::string dir = path ? path : ".";
    SDL_free(path);
    return dir;
}

}  // namespace mj
