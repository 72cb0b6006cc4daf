#pragma once
// Named sound clips and music. The window build plugs in an SDL_mixer back end; headless runs
// and tests use the silent one, which still records what was asked for.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    virtual void PlayClip(const std::string& name, float volume) = 0;
    virtual void PlayMusic(const std::string& name, bool loop, float volume) = 0;
    virtual void StopMusic() = 0;
    virtual bool IsMusicPlaying() const = 0;
};

class SilentAudioBackend : public IAudioBackend {
public:
    void PlayClip(const std::string&, float) override {}
    void PlayMusic(const std::string&, bool, float) override { playing_ = true; }
    void StopMusic() override { playing_ = false; }
    bool IsMusicPlaying() const override { return playing_; }

private:
    bool playing_ = false;
};

class Audio {
public:
    static void SetBackend(std::unique_ptr<IAudioBackend> backend);
    static IAudioBackend& Backend();
    // Hands the back end to the caller; a silent one takes its place.
    static std::unique_ptr<IAudioBackend> TakeBackend();
    static void PlayClip(const std::string& name, float volume = 1.0f);
    static void PlayMusic(const std::string& name, bool loop = true, float volume = 0.6f);
    static void StopMusic();
    static bool IsMusicPlaying();
    // The last clips asked for, newest last (bounded), for tests and the debug console.
    static const std::vector<std::string>& RecentClips();
    static void ResetForTests();
};

}  // namespace engine
