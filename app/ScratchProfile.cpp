/*
 * Makes a uniquely named folder under the temporary directory and deletes it again on destruction.
 */
#include "ScratchProfile.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace mj {

ScratchProfile::ScratchProfile() {
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    std::string pattern =
        ((error ? std::filesystem::path("/tmp") : base) / "moonjourney-profile-XXXXXX").string();
    // mkdtemp fills in the X's in place, so pattern then holds the real folder's name.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("can not make a profile folder for this run in " + base.string());
    _dir = pattern;
}

ScratchProfile::~ScratchProfile() {
    std::error_code error;
    // The error code keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(_dir, error);
}

}  // namespace mj
