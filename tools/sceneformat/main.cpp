// Keeps the scene files in one readable layout.
//   sceneformat FILES/DIRS...          rewrites each file that is not laid out yet
//   sceneformat --check FILES/DIRS...  lists each such file and exits 1, changing nothing
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "FormatRun.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // The flag may stand anywhere; no scene file is named --check.
    auto flag = std::find(args.begin(), args.end(), std::string("--check"));
    bool check = flag != args.end();
    if (check) args.erase(flag);
    if (args.empty()) {
        std::cerr << "usage: sceneformat [--check] FILES/DIRS...\n";
        return 2;
    }
    return mj::sceneformat::FormatPaths(args, check, std::cout, std::cerr);
}
