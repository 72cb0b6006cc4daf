#pragma once
// Stands in for the sound device until it opens (after the first frame, so that opening it does
// not delay what the player first sees): clips asked for meanwhile are dropped, as on a device
// that is not ready, but the music last asked for is kept and started on the device once open.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Audio.h"

namespace engine {

class HeldAudioBackend : public IAudioBackend {
public:
    void PlayClip(const std::string&, float) override {}
    void PlayMusic(const std::string& name, bool loop, float volume) override { music_ = Music{name, loop, volume}; }
    void StopMusic() override { music_.reset(); }
    bool IsMusicPlaying() const override { return music_.has_value(); }

    // Starts the held music on the device and hands the device back, to take this one's place.
    std::unique_ptr<IAudioBackend> HandOver(std::unique_ptr<IAudioBackend> device) const;

private:
    struct Music {
        std::string name;
        bool loop = true;
        float volume = 0;
    };
    std::optional<Music> music_;
};

}  // namespace engine
