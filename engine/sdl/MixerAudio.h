#pragma once
// Sound through SDL_mixer: clips are content/sounds/<Name>.wav (or .ogg), decoded on first use
// and kept; music tracks are streamed from the same folder. When no sound device opens (a
// machine without a sound card, where ALSA fails and SDL does not fall back by itself) it
// retries with SDL's dummy driver, so the game runs the same, silently.
#include <map>
#include <set>
#include <string>

#include "engine/core/Audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine::sdl {

class MixerAudio : public IAudioBackend {
public:
    MixerAudio() = default;
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    // False (with the reason) when even the dummy driver fails. An empty soundDir means
    // Paths::ContentPath() + "/sounds", looked up when a clip is first played.
    bool Open(const std::string& soundDir, std::string& error);
    const std::string& driver() const { return driver_; }

    void PlayClip(const std::string& name, float volume) override;
    void PlayMusic(const std::string& name, bool loop, float volume) override;
    void StopMusic() override;
    bool IsMusicPlaying() const override;

private:
    std::string Find(const std::string& name) const;
    std::string Dir() const;
    // The file's bytes, when it is a regular file of a sound's size whose header agrees with it.
    static bool CheckedSound(const std::string& path, std::string& bytes, std::string& why);
    // Keeps the loudest sum the playing clips and the music can reach at full scale, so that no
    // sample of the mix clips: each clip's peak times its volume, added up, and every playing
    // clip turned down alike when the sum would pass the top.
    void LimitTheSum();
    struct Playing {
        const Mix_Chunk* chunk = nullptr;
        float volume = 0;  // as asked for
    };
    std::map<const Mix_Chunk*, float> peaks_;  // of each clip, 0..1 of full scale
    std::map<int, Playing> channels_;
    float musicVolume_ = 0;
    bool open_ = false;
    std::string dir_, driver_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::set<std::string> missing_;
    Mix_Music* music_ = nullptr;
};

}  // namespace engine::sdl
