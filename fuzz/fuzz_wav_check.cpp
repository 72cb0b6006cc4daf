// The sound check and SDL's WAV decoder behind it, as the mixer uses them, on arbitrary bytes:
// what the check passes decodes or is refused, within the memory the file's size allows.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/SoundFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (size > engine::kMaxSoundFileBytes || !engine::WavProblem(bytes).empty()) return 0;
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) return 0;
    SDL_AudioSpec spec;
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV_RW(rw, 1, &spec, &samples, &length)) {
        // Decoding may widen the samples (ADPCM, 8 to 16 bits) but not beyond a few times the file.
        if (length > 16 * size + 4096) __builtin_trap();
        SDL_FreeWAV(samples);
    }
    return 0;
}
