#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mj {

// A member of a JSON object: its key, and its value as JSON text.
struct JsonMember {
    std::string key;
    std::string value;
};

// The members of a JSON object found one at a time, for a saved text that does not parse whole (a
// number no double holds, a cut-off end, a bad byte in one value): each member that still reads
// can keep its value. A member whose key does not read, or that the text's end cuts off, is left
// out; values are handed back unread. Nothing when the text is not an object at all.
std::vector<JsonMember> SalvageMembers(std::string_view text);

}  // namespace mj
