#pragma once
// Ogg Vorbis writing, for the browser build's download (its page carries these instead of the
// WAV files; the other builds load the WAV files, which cost no decoding when a clip first plays).

#include <string>

#include "tools/soundgen/Synth.h"

namespace soundgen {

// Writes the buffer, clamped to -1..1, as mono Ogg Vorbis at the given VBR quality (-0.1..1);
// the same buffer gives the same bytes. Throws std::runtime_error on failure.
void writeOgg(const Buffer& b, const std::string& path, float quality);

}  // namespace soundgen
