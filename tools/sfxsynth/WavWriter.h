#pragma once

#include <string>

#include "Mixer.h"

namespace mj::sfx {

// Writes 16-bit PCM; throws std::runtime_error when the file cannot be written.
void WriteWav(const std::string& path, const RenderedSound& sound);

}  // namespace mj::sfx
