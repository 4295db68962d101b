/*
 * Copies the stream buffer whole, in binary mode so that line endings are not translated.
 */
#include "FileText.h"

#include <fstream>
#include <sstream>

namespace mj {

std::optional<std::string> ReadFileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace mj
