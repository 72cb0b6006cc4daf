#pragma once
// Sound effects, background music and vibration, all gated by the player's sound switch: the
// stored setting "sound" (1 on, absent on, anything else off), kept in the engine's stored
// settings and not in the save file.
#include <string>

#include "flow/core/Singleton.h"
#include "flow/services/SoundSet.h"

class AudioController : public Singleton<AudioController> {
public:
    // Taken from the audio player's settings when the controller is created.
    static inline SoundSet Sounds;

    static bool SoundEnabled();
    // Once, at full volume and normal pitch; nothing when sound is off or there is no clip.
    static void PlaySound(const std::string& clip);
    static void Vibrate(int milliseconds);
    // Off stores 0 and stops the music; on stores 1 and starts a random track.
    static void ToggleSound(bool on);
    static void PlayMusic();
    static void StopMusic();

    // The audio player's settings that a new controller takes its sound set from.
    static void SetPlayerSettings(SoundSet sounds);

    void Awake() override;
    static void ResetForTests();

private:
    static SoundSet& PlayerSettings();
};
