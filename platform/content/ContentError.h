#pragma once

#include <stdexcept>

namespace mj {

// A fault in our own content; the message names the file and the node path.
class ContentError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace mj
