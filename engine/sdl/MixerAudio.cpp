#include "engine/sdl/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/RegularFile.h"
#include "engine/core/SoundFile.h"

namespace engine::sdl {

namespace {
// No sound server and no sound card: go to the dummy driver at once, sparing the log the
// pages of ALSA complaints that probing would print. An explicit SDL_AUDIODRIVER wins.
bool NoSoundHardware() {
    if (SDL_getenv("SDL_AUDIODRIVER") || SDL_getenv("PULSE_SERVER")) return false;
    if (const char* run = SDL_getenv("XDG_RUNTIME_DIR")) {
        for (const char* sock : {"/pulse/native", "/pipewire-0"})
            if (std::filesystem::exists(std::string(run) + sock)) return false;
    }
#ifdef __linux__
    std::FILE* f = std::fopen("/proc/asound/cards", "r");
    if (!f) return true;  // no ALSA in this kernel at all
    char line[256];
    bool none = !std::fgets(line, sizeof line, f) || std::string(line).find("no soundcards") != std::string::npos;
    std::fclose(f);
    return none;
#else
    return false;
#endif
}

// How loud a clip gets, as the device plays it (loaded clips are in the device's format): 0..1
// of full scale; a format other than 16-bit counts as reaching the top.
float Peak(const Mix_Chunk& chunk) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || format != AUDIO_S16SYS) return 1.0f;
    const auto* samples = reinterpret_cast<const Sint16*>(chunk.abuf);
    int peak = 0;
    for (Uint32 i = 0; i < chunk.alen / 2; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    return static_cast<float>(peak) / 32768.0f;
}

bool TryOpen(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    // Closing a device waits up to three of its buffers (SDL lets the last ones drain): the dummy
    // driver (no sound card, CI) plays nothing, so short buffers there keep the exit from
    // waiting some 70 ms for nothing (128 samples: about 6 ms, 256 took 15). Not shorter:
    // SDL_mixer decodes an Ogg clip in pieces of the device's buffer, and at 64 samples every
    // shipped Ogg clip came out empty.
    const char* driver = SDL_GetCurrentAudioDriver();
    const int samples = driver && std::strcmp(driver, "dummy") == 0 ? 128 : 1024;
    // One channel: every clip and track the game ships is mono, and SDL_mixer converts each clip
    // it loads to the device's layout, so a stereo device held every clip at twice its size.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 1, samples) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}
}  // namespace

MixerAudio::~MixerAudio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

bool MixerAudio::Open(const std::string& soundDir, std::string& error) {
    dir_ = soundDir;
    Mix_Init(MIX_INIT_OGG);
    if (NoSoundHardware()) SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string first;
    if (!TryOpen(first)) {
        Log::Warning("MixerAudio: no sound device (" + first + "); using the dummy driver");
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string second;
        if (!TryOpen(second)) {
            error = first + "; dummy driver: " + second;
            return false;
        }
    }
    const char* d = SDL_GetCurrentAudioDriver();
    driver_ = d ? d : "?";
    Mix_AllocateChannels(16);
    open_ = true;
    return true;
}

bool MixerAudio::CheckedSound(const std::string& path, std::string& bytes, std::string& why) {
    if (!ReadRegularFile(path, bytes, why, kMaxSoundFileBytes)) return false;
    if (path.ends_with(".wav")) why = WavProblem(bytes);
    if (!why.empty()) why = path + ": " + why;
    return why.empty();
}

std::string MixerAudio::Dir() const { return dir_.empty() ? Paths::ContentPath() + "/sounds" : dir_; }

std::string MixerAudio::Find(const std::string& name) const {
    for (const char* ext : {".wav", ".ogg"}) {
        std::string p = Dir() + "/" + name + ext;
        if (std::filesystem::exists(p)) return p;
    }
    return {};
}

void MixerAudio::PlayClip(const std::string& name, float volume) {
    if (!open_ || name.empty()) return;
    auto it = chunks_.find(name);
    if (it == chunks_.end()) {
        if (missing_.count(name)) return;
        std::string path = Find(name);
        std::string bytes, why;
        Mix_Chunk* c = nullptr;
        if (!path.empty() && CheckedSound(path, bytes, why)) {
            // We close the memory ourselves: SDL_mixer 2.6 leaks it when the data is not a sound.
            SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
            c = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
            if (rw) SDL_RWclose(rw);
            if (!c) why = Mix_GetError();
        }
        if (!c) {
            missing_.insert(name);
            Log::Warning("MixerAudio: no sound clip " + name + " in " + Dir() + (path.empty() ? "" : ": " + why));
            return;
        }
        it = chunks_.emplace(name, c).first;
        peaks_[c] = Peak(*c);
    }
    Mix_Chunk* chunk = it->second;
    const int channel = Mix_PlayChannel(-1, chunk, 0);  // all channels busy: the clip is dropped, as phones do
    if (channel < 0) return;
    channels_[channel] = {chunk, std::clamp(volume, 0.0f, 1.0f)};
    LimitTheSum();
}

void MixerAudio::LimitTheSum() {
    float sum = music_ && Mix_PlayingMusic() ? musicVolume_ : 0.0f;  // a track may reach full scale
    for (auto c = channels_.begin(); c != channels_.end();) {
        if (Mix_Playing(c->first) == 0 || Mix_GetChunk(c->first) != c->second.chunk) {
            c = channels_.erase(c);
            continue;
        }
        sum += peaks_[c->second.chunk] * c->second.volume;
        ++c;
    }
    // A little under the top: the mixer's own rounding of the volumes.
    constexpr float kTop = 0.97f;
    const float scale = sum > kTop ? kTop / sum : 1.0f;
    for (const auto& [channel, playing] : channels_)
        Mix_Volume(channel, static_cast<int>(playing.volume * scale * MIX_MAX_VOLUME));
}

void MixerAudio::PlayMusic(const std::string& name, bool loop, float volume) {
    if (!open_) return;
    StopMusic();
    std::string path = Find(name);
    if (path.empty()) {
        Log::Warning("MixerAudio: no music track " + name + " in " + Dir());
        return;
    }
    std::string bytes, why;
    if (!CheckedSound(path, bytes, why)) {
        Log::Warning("MixerAudio: cannot load " + path + ": " + why);
        return;
    }
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) {
        Log::Warning("MixerAudio: cannot load " + path + ": " + Mix_GetError());
        return;
    }
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    Mix_VolumeMusic(static_cast<int>(musicVolume_ * MIX_MAX_VOLUME));
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
        Log::Warning("MixerAudio: cannot play " + path + ": " + Mix_GetError());
        return;
    }
    Log::Info("MixerAudio: music " + name);
}

void MixerAudio::StopMusic() {
    if (!open_) return;
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
}

bool MixerAudio::IsMusicPlaying() const { return open_ && Mix_PlayingMusic() != 0; }

}  // namespace engine::sdl
