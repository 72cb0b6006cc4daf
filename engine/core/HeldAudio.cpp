#include "engine/core/HeldAudio.h"

namespace engine {

std::unique_ptr<IAudioBackend> HeldAudioBackend::HandOver(std::unique_ptr<IAudioBackend> device) const {
    if (device && music_) device->PlayMusic(music_->name, music_->loop, music_->volume);
    return device;
}

}  // namespace engine
