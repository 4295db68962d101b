/*
 * Searches the allowed list for each key in turn; object must already be known to be an object,
 * since items() on a list yields its indexes as keys.
 */
#include "KeyCheck.h"

#include <algorithm>
#include <string>

namespace mj {

void CheckKeys(const nlohmann::json& object, std::initializer_list<std::string_view> allowed,
               LoadContext& ctx, std::string_view what) {
    for (const auto& item : object.items()) {
        if (std::find(allowed.begin(), allowed.end(), item.key()) != allowed.end()) continue;
        ctx.Fail("unknown " + std::string(what) + " \"" + item.key() + "\"");
    }
}

}  // namespace mj
