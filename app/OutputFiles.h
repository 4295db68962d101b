#pragma once

#include <string>

namespace mj {

// What a run was asked to write (a trace, screenshots) must be written, or the run fails saying
// which option and which file: a test that records nothing must not pass.

// "--screenshot-dir: /abs/path: problem".
std::string AboutPath(const char* option, const std::string& path, const std::string& problem);
// Makes the folder for the option; throws std::runtime_error saying why it can not be one.
void MakeOutputFolder(const char* option, const std::string& folder);
// Throws std::runtime_error that the file for the option could not be written.
[[noreturn]] void FailToWrite(const char* option, const std::string& path, const std::string& why = "");

}  // namespace mj
