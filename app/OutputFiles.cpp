/*
 * Both throwing functions put their option, path and reason through one message builder, so the
 * errors read alike.
 */
#include "OutputFiles.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace mj {

std::string AboutPath(const char* option, const std::string& path, const std::string& problem) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    // When no absolute path can be formed, the path is shown as it was given.
    return std::string(option) + ": " + (error ? path : absolute.lexically_normal().string()) + ": " +
           problem;
}

void MakeOutputFolder(const char* option, const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // create_directories returns false for a folder that already exists, so the error code and
    // this check decide instead.
    if (!error && std::filesystem::is_directory(folder, error)) return;
    throw std::runtime_error(
        AboutPath(option, folder, "can not be made a folder" + (error ? " (" + error.message() + ")" : "")));
}

void FailToWrite(const char* option, const std::string& path, const std::string& why) {
    throw std::runtime_error(
        AboutPath(option, path, "can not be written" + (why.empty() ? "" : " (" + why + ")")));
}

}  // namespace mj
