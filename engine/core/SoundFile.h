#pragma once
// What a sound file must be before the mixer decodes it. The decoder believes a WAV header: one
// claiming gigabytes of samples makes it allocate them, whatever the file really holds.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Sound files are a few seconds of clip or a minute or two of music.
inline constexpr std::size_t kMaxSoundFileBytes = 32u << 20;

// Why the bytes of a .wav file disagree with themselves, or empty when they do not: the RIFF
// size and every chunk's size must fit in the bytes there are, and a "fmt " and a "data" chunk
// must be among them.
std::string WavProblem(std::string_view bytes);

}  // namespace engine
