// Three calm background loops. Every note is written into a circular buffer and the filters
// and reverb run over the loop twice, so the end flows into the start without a seam.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "tools/soundgen/Clips.h"

namespace soundgen {
namespace {

enum class Lead { Marimba, MusicBox, Pluck };

struct Song {
  std::string name;
  int bpm;
  int tonic;                           // midi note of the key's tonic, octave 4
  std::vector<std::vector<int>> bars;  // chord tones per bar (midi, around octave 4)
  Lead lead;
  std::uint32_t seed;
};

Voice leadVoice(Lead lead, int midi, double length) {
  Voice v;
  v.freq = noteHz(midi);
  v.duration = length;
  v.attack = 0.004;
  v.release = 0.15;
  switch (lead) {
    case Lead::Marimba:
      v.decay = 0.25;
      v.partials = {1.0, 0.0, 0.0, 0.06};
      v.amplitude = 0.2;
      break;
    case Lead::MusicBox:
      v.decay = 0.45;
      v.fmRatio = 3.0;
      v.fmIndex = 0.9;
      v.fmDecay = 0.12;
      v.amplitude = 0.15;
      break;
    case Lead::Pluck:
      v.decay = 0.3;
      v.partials = {1.0, 0.45, 0.2, 0.08};
      v.amplitude = 0.16;
      break;
  }
  return v;
}

Voice padVoice(int midi, double length) {
  Voice v;
  v.freq = noteHz(midi);
  v.duration = length;
  v.attack = 0.35;
  v.decay = 0.0;
  v.release = 0.7;
  v.partials = {1.0, 0.25, 0.08};
  v.vibratoHz = 4.2;
  v.vibratoDepth = 0.0015;
  v.amplitude = 0.05;
  return v;
}

Voice bassVoice(int midi, double length) {
  Voice v;
  v.freq = noteHz(midi);
  v.duration = length;
  v.attack = 0.01;
  v.decay = 0.9;
  v.release = 0.2;
  v.partials = {1.0, 0.3, 0.05};
  v.amplitude = 0.22;
  return v;
}

Voice keysVoice(int midi, double length) {
  Voice v;
  v.freq = noteHz(midi);
  v.duration = length;
  v.attack = 0.003;
  v.decay = 0.35;
  v.release = 0.2;
  v.fmRatio = 1.0;  // electric-piano-like tine
  v.fmIndex = 0.7;
  v.fmDecay = 0.25;
  v.amplitude = 0.07;
  return v;
}

// Major pentatonic of the key around octave 5: the melody never clashes with the chords.
std::vector<int> pentatonic(int tonic) {
  std::vector<int> s;
  for (int octave : {0, 12}) {
    for (int step : {0, 2, 4, 7, 9}) s.push_back(tonic + 12 + octave + step);
  }
  s.push_back(tonic + 36);
  return s;
}

Buffer render(const Song& song) {
  const double beat = 60.0 / song.bpm;
  const double barLength = 4.0 * beat;
  Buffer b(kMusicRate, barLength * static_cast<double>(song.bars.size()));
  Noise rng(song.seed);
  const std::vector<int> scale = pentatonic(song.tonic);
  const std::array<std::vector<double>, 4> rhythms{{{0.0, 1.0, 2.0, 3.0}, {0.0, 1.5, 2.0, 3.0}, {0.0, 2.0, 3.0, 3.5}, {0.5, 1.0, 2.5}}};
  std::size_t melodyAt = 4;  // index into the scale
  for (std::size_t bar = 0; bar < song.bars.size(); ++bar) {
    const double t0 = barLength * static_cast<double>(bar);
    const std::vector<int>& chord = song.bars[bar];
    for (int midi : chord) addVoice(b, t0, padVoice(midi, barLength), true);
    addVoice(b, t0, bassVoice(chord[0] - 24, beat * 1.8), true);
    addVoice(b, t0 + 2.0 * beat, bassVoice(chord[0] - 24 + (bar % 2 == 0 ? 7 : 0), beat * 1.8), true);
    // Soft eighth-note broken chord.
    for (int k = 0; k < 8; ++k) {
      const int midi = chord[static_cast<std::size_t>(k) % chord.size()] + (k >= 4 ? 12 : 0);
      addVoice(b, t0 + 0.5 * beat * k, keysVoice(midi, 0.4 * beat), true);
    }
    // The tune: a gentle walk on the pentatonic scale; every fourth bar rests on long notes.
    const bool resting = bar % 4 == 3;
    const std::vector<double>& rhythm = resting ? rhythms[2] : rhythms[static_cast<std::size_t>(rng.uniform(0.0f, 3.99f))];
    for (std::size_t k = 0; k < rhythm.size(); ++k) {
      const int move = static_cast<int>(std::lround(rng.uniform(-2.4f, 2.4f)));
      melodyAt = static_cast<std::size_t>(std::clamp(static_cast<int>(melodyAt) + move, 1, static_cast<int>(scale.size()) - 2));
      if (bar + 1 == song.bars.size() && k + 1 == rhythm.size()) melodyAt = 5;  // home on the tonic before the loop restarts
      const double next = k + 1 < rhythm.size() ? rhythm[k + 1] : 4.0;
      addVoice(b, t0 + rhythm[k] * beat, leadVoice(song.lead, scale[melodyAt], (next - rhythm[k]) * beat * 0.9), true);
    }
  }
  lowpass(b, 3800.0, true);
  reverb(b, 0.75, 0.35, true);
  normalise(b, kPeakDb);
  return b;
}

}  // namespace

std::vector<Clip> musicTracks() {
  const std::vector<Song> songs{
      {"music_0", 84, 60, {{60, 64, 67}, {57, 60, 64}, {53, 57, 60, 64}, {55, 59, 62}, {60, 64, 67}, {57, 60, 64}, {62, 65, 69}, {55, 59, 62, 65}}, Lead::Marimba, 3},
      {"music_1", 76, 65, {{53, 57, 60, 64}, {52, 55, 59, 62}, {50, 53, 57, 60}, {48, 52, 55, 62}, {58, 62, 65, 69}, {57, 60, 64, 67}, {55, 58, 62, 65}, {48, 53, 55, 58}}, Lead::MusicBox, 5},
      {"music_2", 92, 67, {{55, 59, 62}, {54, 57, 62}, {52, 55, 59}, {48, 52, 55}, {55, 59, 62}, {50, 54, 57}, {48, 52, 55, 59}, {50, 54, 57, 60}}, Lead::Pluck, 9},
  };
  std::vector<Clip> out;
  for (const Song& s : songs) out.push_back({s.name, render(s)});
  return out;
}

}  // namespace soundgen
