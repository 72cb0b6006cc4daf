// Reward sounds: bright, rising and major-key, each a little celebration.

#include <cmath>

#include "tools/soundgen/Clips.h"

namespace soundgen {
namespace {

Voice marimba(int midi, double length, double amplitude) {
  Voice v;
  v.freq = noteHz(midi);
  v.duration = length;
  v.attack = 0.002;
  v.decay = 0.18;
  v.release = 0.08;
  v.partials = {1.0, 0.0, 0.0, 0.18};  // the marimba's strong fourth harmonic
  v.amplitude = amplitude;
  return v;
}

Voice bell(int midi, double length, double amplitude, double brightness) {
  Voice v;
  v.freq = noteHz(midi);
  v.duration = length;
  v.attack = 0.003;
  v.decay = length * 0.5;
  v.release = 0.1;
  v.fmRatio = 3.5;  // inharmonic partials give the metal its ring
  v.fmIndex = brightness;
  v.fmDecay = 0.15;
  v.amplitude = amplitude;
  return v;
}

Buffer randomResult() {
  Buffer b(kEffectRate, 0.75);
  const int notes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) addVoice(b, 0.07 * i, marimba(notes[i], i == 3 ? 0.4 : 0.12, 0.45));
  reverb(b, 0.5, 0.3);
  return b;
}

Buffer withdrawal() {
  Buffer b(kEffectRate, 1.1);
  addVoice(b, 0.0, bell(88, 0.5, 0.35, 1.6));
  addVoice(b, 0.09, bell(93, 0.7, 0.35, 1.6));
  Noise n(29);
  // Coins tumbling: short high pings at loosening intervals.
  double t = 0.18;
  for (int i = 0; i < 9; ++i) {
    Voice ping = bell(96 + static_cast<int>(n.uniform(0.0f, 7.0f)), 0.05, 0.12, 2.5);
    ping.decay = 0.05;
    addVoice(b, t, ping);
    t += 0.045 + 0.012 * i;
  }
  reverb(b, 0.6, 0.3);
  lowpass(b, 10000.0);
  return b;
}

Buffer victory() {
  Buffer b(kEffectRate, 2.2);
  const int run[] = {72, 76, 79};
  for (int i = 0; i < 3; ++i) addVoice(b, 0.12 * i, marimba(run[i], 0.12, 0.4));
  for (int midi : {72, 76, 79, 84}) {
    Voice v;
    v.freq = noteHz(midi);
    v.duration = 1.2;
    v.attack = 0.03;
    v.decay = 1.4;
    v.release = 0.5;
    v.fmRatio = 1.0;  // soft brass: harmonic FM with the index falling
    v.fmIndex = 1.8;
    v.fmDecay = 0.35;
    v.vibratoHz = 5.0;
    v.vibratoDepth = 0.003;
    v.amplitude = 0.22;
    addVoice(b, 0.38, v);
  }
  addVoice(b, 0.38, bell(96, 0.8, 0.12, 1.2));
  reverb(b, 0.7, 0.35);
  lowpass(b, 8000.0);
  return b;
}

Buffer fillUp() {
  Buffer b(kEffectRate, 0.8);
  addVoice(b, 0.0, bell(84, 0.35, 0.35, 1.2));
  // A quick upward sparkle.
  for (int i = 0; i < 5; ++i) addVoice(b, 0.08 + 0.04 * i, marimba(88 + 2 * i + (i > 2 ? 1 : 0), 0.05, 0.18));
  reverb(b, 0.55, 0.3);
  return b;
}

Buffer random() {
  Buffer b(kEffectRate, 1.3);
  // A spinning wheel of pentatonic ticks that speeds up and then slows to a stop.
  const int scale[] = {72, 74, 76, 79, 81, 84, 86, 88};
  Noise n(41);
  double t = 0.0;
  while (t < 1.05) {
    const double phase = t / 1.05;
    const double gap = 0.03 + 0.11 * (phase < 0.4 ? (0.4 - phase) : (phase - 0.4) * 1.6);
    addVoice(b, t, marimba(scale[static_cast<int>(n.uniform(0.0f, 7.99f))], 0.03, 0.3));
    t += gap;
  }
  addVoice(b, t, marimba(84, 0.2, 0.4));
  reverb(b, 0.4, 0.25);
  return b;
}

}  // namespace

std::vector<Clip> rewardSounds() {
  std::vector<Clip> out;
  out.push_back(finish("RandomResult", randomResult()));
  out.push_back(finish("Withdrawal", withdrawal()));
  out.push_back(finish("Victory", victory()));
  out.push_back(finish("FillUp", fillUp()));
  out.push_back(finish("Random", random()));
  return out;
}

}  // namespace soundgen
