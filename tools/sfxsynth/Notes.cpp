/*
 * Splits a name into letter, optional # or b and octave, and counts equal-tempered semitones from
 * A4.
 */
#include "Notes.h"

#include <cmath>
#include <stdexcept>

namespace mj::sfx {

namespace {

// Semitones from the A of the same octave; octaves begin at C, so C to G are negative. 100 marks a
// bad letter.
int LetterSemitone(char letter) {
    switch (letter) {
        case 'C':
            return -9;
        case 'D':
            return -7;
        case 'E':
            return -5;
        case 'F':
            return -4;
        case 'G':
            return -2;
        case 'A':
            return 0;
        case 'B':
            return 2;
        default:
            return 100;
    }
}

}  // namespace

double NoteFrequency(const std::string& name) {
    if (name.size() < 2) throw std::invalid_argument("bad note name: " + name);
    int semis = LetterSemitone(name[0]);
    if (semis == 100) throw std::invalid_argument("bad note name: " + name);
    size_t pos = 1;
    if (name[pos] == '#')
        semis += 1, ++pos;
    else if (name[pos] == 'b')
        semis -= 1, ++pos;
    if (pos >= name.size()) throw std::invalid_argument("bad note name: " + name);
    size_t used = 0;
    int octave = 0;
    try {
        octave = std::stoi(name.substr(pos), &used);
    } catch (const std::exception&) {
        throw std::invalid_argument("bad note name: " + name);
    }
    // stoi stops at the first character it cannot use, so this count is what rejects trailing text
    // as in "A4x".
    if (pos + used != name.size()) throw std::invalid_argument("bad note name: " + name);
    // C5 is -9 + 12 = 3 semitones above A4, about 523.25 Hz.
    return 440.0 * std::pow(2.0, (semis + 12 * (octave - 4)) / 12.0);
}

}  // namespace mj::sfx
