#pragma once
// 16-bit PCM mono WAV writing.

#include <string>

#include "tools/soundgen/Synth.h"

namespace soundgen {

// Writes the buffer, clamped to -1..1, as a 16-bit mono WAV; throws std::runtime_error on failure.
void writeWav(const Buffer& b, const std::string& path);

}  // namespace soundgen
