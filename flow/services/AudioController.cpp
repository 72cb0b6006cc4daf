#include "flow/services/AudioController.h"

#include "engine/core/Audio.h"
#include "engine/core/Random.h"
#include "engine/core/Services.h"
#include "engine/core/Settings.h"
#include "flow/core/StaticReset.h"

namespace {
constexpr const char* kSoundKey = "sound";
}  // namespace

SoundSet& AudioController::PlayerSettings() {
    static SoundSet settings;
    return settings;
}

// Must run before the controller awakes; a later call does not alter the copy already in Sounds.
void AudioController::SetPlayerSettings(SoundSet sounds) { PlayerSettings() = std::move(sounds); }

void AudioController::Awake() {
    Sounds = PlayerSettings();
    if (SoundEnabled()) PlayMusic();
}

bool AudioController::SoundEnabled() { return engine::Settings::GetInt(kSoundKey, 1) == 1; }

void AudioController::PlaySound(const std::string& clip) {
    if (!SoundEnabled() || clip.empty()) return;
    engine::Audio::PlayClip(clip, 1.0f);
}

void AudioController::Vibrate(int milliseconds) {
    if (SoundEnabled()) engine::Services::Vibrate(milliseconds);
}

void AudioController::ToggleSound(bool on) {
    if (on) {
        // Stored before PlayMusic is called, since PlayMusic checks the switch itself and would
        // otherwise return without playing.
        engine::Settings::SetInt(kSoundKey, 1);
        PlayMusic();
    } else {
        engine::Settings::SetInt(kSoundKey, 0);
        StopMusic();
    }
}

void AudioController::PlayMusic() {
    if (!SoundEnabled() || Sounds.Music.empty()) return;
    // The upper bound is exclusive: three tracks give an index from 0 to 2. The empty check above
    // keeps the range from being empty.
    int pick = engine::Random::Range(0, static_cast<int>(Sounds.Music.size()));
    engine::Audio::PlayMusic(Sounds.Music[static_cast<size_t>(pick)]);
}

void AudioController::StopMusic() { engine::Audio::StopMusic(); }

void AudioController::ResetForTests() {
    Sounds = SoundSet{};
    PlayerSettings() = SoundSet{};
}

namespace {
const StaticReset kStaticReset{"AudioController", &AudioController::ResetForTests};
}  // namespace
