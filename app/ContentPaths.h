#pragma once

#include <string>

namespace mj {

// Where the game's files lie: an install keeps them in share/moonjourney beside bin/, and the build
// tree mirrors the same layout next to its executable.
struct ContentPaths {
    std::string assetsDir;  // scene/, sprites/ and authored sounds/
    std::string soundsDir;  // the clips rendered at build time
    std::string fontFile;
};

// Looks for the layout from the executable's folder; throws ContentError naming where it looked.
ContentPaths FindContentPaths(const std::string& executableDir);

// The folder of the running executable, or "." when the system can not tell.
std::string ExecutableDir();

}  // namespace mj
