#pragma once

#include <cstdint>
#include <string>

namespace mj::fuzz {

// The fuzzer's bytes as text.
inline std::string TextOf(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A broken promise of the code under test: names it and stops, which the fuzzer records as a crash.
void Require(bool holds, const char* promise);

}  // namespace mj::fuzz
