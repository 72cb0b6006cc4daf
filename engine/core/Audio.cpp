#include "engine/core/Audio.h"

namespace engine {
namespace {
constexpr size_t kRecentLimit = 64;
std::unique_ptr<IAudioBackend>& BackendSlot() {
    static std::unique_ptr<IAudioBackend> backend = std::make_unique<SilentAudioBackend>();
    return backend;
}
std::vector<std::string>& Recent() {
    static std::vector<std::string> recent;
    return recent;
}
}  // namespace

void Audio::SetBackend(std::unique_ptr<IAudioBackend> backend) {
    BackendSlot() = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}
IAudioBackend& Audio::Backend() { return *BackendSlot(); }
std::unique_ptr<IAudioBackend> Audio::TakeBackend() {
    std::unique_ptr<IAudioBackend> taken = std::move(BackendSlot());
    SetBackend(nullptr);
    return taken;
}

void Audio::PlayClip(const std::string& name, float volume) {
    auto& r = Recent();
    r.push_back(name);
    // The 65th name pushes out the oldest, leaving 64.
    if (r.size() > kRecentLimit) r.erase(r.begin());
    Backend().PlayClip(name, volume);
}
void Audio::PlayMusic(const std::string& name, bool loop, float volume) { Backend().PlayMusic(name, loop, volume); }
void Audio::StopMusic() { Backend().StopMusic(); }
bool Audio::IsMusicPlaying() { return Backend().IsMusicPlaying(); }
const std::vector<std::string>& Audio::RecentClips() { return Recent(); }
void Audio::ResetForTests() {
    Recent().clear();
    SetBackend(nullptr);
}

}  // namespace engine
