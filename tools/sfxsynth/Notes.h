#pragma once

#include <string>

namespace mj::sfx {

// Frequency of a note name such as "A4" (440 Hz), "C#5" or "Eb3"; throws std::invalid_argument
// on anything else.
double NoteFrequency(const std::string& name);

}  // namespace mj::sfx
