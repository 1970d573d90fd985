#pragma once
// A silent 16-bit mono WAV of `seconds` at 8 kHz, for sound tests that need real clip lengths.
#include <string>

namespace kigyo::test {

std::string silentWav(float seconds);

} // namespace kigyo::test
