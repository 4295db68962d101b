#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace mj::sceneformat {

// Lays out every file named and every .json file below the folders named. With check, changes
// nothing and lists each file that is not laid out yet on out. Faults go to err, naming the file.
// Returns 0 when all is well, 1 when check found a file to change, 2 on a fault.
int FormatPaths(const std::vector<std::string>& paths, bool check, std::ostream& out, std::ostream& err);

}  // namespace mj::sceneformat
