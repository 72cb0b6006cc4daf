#pragma once
// The game's sound table: every clip the audio controller names, and the music loops.
// Effects are 44.1 kHz, music 22.05 kHz; all mono, peaks at -3 dBFS.

#include <string>
#include <vector>

#include "tools/soundgen/Synth.h"

namespace soundgen {

struct Clip {
  std::string name;  // file name without ".wav"
  Buffer buffer;
};

inline constexpr double kPeakDb = -3.0;
inline constexpr double kSecondsPerUnit = 0.5;  // flow time of one unit at the default move duration

std::vector<Clip> uiSounds();      // Click, Open, Close, PopUp, Equip
std::vector<Clip> rewardSounds();  // RandomResult, Withdrawal, Victory, FillUp, Random
std::vector<Clip> waterSounds();   // Pour_1..Pour_4, PourNegeative, Fail, Bottle
std::vector<Clip> musicTracks();   // music_0..music_2

// Finishing touches shared by the effects: edge fades, then the common peak level.
Clip finish(std::string name, Buffer b);

}  // namespace soundgen
