// Water and glass: the pours (one clip per number of units), the refused pour, the glass
// clink and the failure sting.

#include <cmath>
#include <numbers>
#include <string>

#include "tools/soundgen/Clips.h"

namespace soundgen {
namespace {

// Water running into a glass: a band of noise whose resonance climbs as the glass fills,
// with bubbles popping along the way.
Buffer pour(int units) {
  const double length = kSecondsPerUnit * units;
  Buffer b(kEffectRate, length);
  Noise n(100u + static_cast<std::uint32_t>(units));
  // Two-pole resonator driven by noise.
  double y1 = 0.0;
  double y2 = 0.0;
  for (std::size_t i = 0; i < b.samples.size(); ++i) {
    const double t = static_cast<double>(i) / b.rate;
    const double progress = t / length;
    const double centre = 520.0 + 900.0 * progress + 60.0 * std::sin(2.0 * std::numbers::pi * 7.0 * t);
    const double r = 0.985;
    const double w = 2.0 * std::numbers::pi * centre / b.rate;
    const double x = n.white();
    const double y = x * (1.0 - r) * 2.0 + 2.0 * r * std::cos(w) * y1 - r * r * y2;
    y2 = y1;
    y1 = y;
    const double env = std::min(1.0, t / 0.05) * std::min(1.0, (length - t) / 0.12);
    b.samples[i] = static_cast<float>(y * env * 0.9);
  }
  // Bubbles, busier while the stream is strongest.
  double t = 0.03;
  while (t < length - 0.08) {
    const double progress = t / length;
    // One draw per statement: the order of evaluation of call arguments is up to the compiler.
    const double freq = n.uniform(500.0f, 1300.0f) * (1.0 + 0.6 * progress);
    const double tau = n.uniform(0.008f, 0.02f);
    const double amplitude = n.uniform(0.08f, 0.2f);
    addBubble(b, t, freq, tau, amplitude);
    t += n.uniform(0.015f, 0.06f);
  }
  lowpass(b, 4500.0);
  reverb(b, 0.35, 0.2);
  return b;
}

// The refused pour: two soft, low, descending knocks.
Buffer pourNegative() {
  Buffer b(kEffectRate, 0.4);
  for (auto [start, midi] : {std::pair{0.0, 57}, {0.12, 53}}) {
    Voice v;
    v.freq = noteHz(midi);
    v.duration = 0.1;
    v.attack = 0.004;
    v.decay = 0.08;
    v.release = 0.08;
    v.fmRatio = 1.0;
    v.fmIndex = 1.2;
    v.fmDecay = 0.05;
    v.amplitude = 0.5;
    addVoice(b, start, v);
  }
  lowpass(b, 2500.0);
  return b;
}

// Glass tapped: inharmonic partials of a small glass.
Buffer bottle() {
  Buffer b(kEffectRate, 0.7);
  const double base = 1750.0;
  struct Partial {
    double ratio, amp, decay;
  };
  for (const Partial& p : {Partial{1.0, 0.5, 0.25}, Partial{2.76, 0.25, 0.12}, Partial{5.4, 0.12, 0.06}}) {
    const auto [ratio, amp, decay] = p;
    Voice v;
    v.freq = base * ratio;
    v.duration = 0.5;
    v.attack = 0.001;
    v.decay = decay;
    v.release = 0.1;
    v.amplitude = amp;
    addVoice(b, 0.0, v);
  }
  reverb(b, 0.5, 0.25);
  return b;
}

// Failure: a gentle, sagging four-note phrase, sad but not harsh.
Buffer fail() {
  Buffer b(kEffectRate, 1.5);
  const int notes[] = {67, 66, 65, 64};
  for (int i = 0; i < 4; ++i) {
    Voice v;
    v.freq = noteHz(notes[i]);
    v.duration = i == 3 ? 0.6 : 0.2;
    v.attack = 0.02;
    v.decay = i == 3 ? 0.6 : 0.0;
    v.release = 0.12;
    v.fmRatio = 1.0;
    v.fmIndex = 1.4;
    v.fmDecay = 0.3;
    v.vibratoHz = i == 3 ? 5.5 : 0.0;
    v.vibratoDepth = 0.008;
    v.amplitude = 0.4;
    addVoice(b, 0.25 * i, v);
  }
  lowpass(b, 3000.0);
  reverb(b, 0.5, 0.25);
  return b;
}

}  // namespace

std::vector<Clip> waterSounds() {
  std::vector<Clip> out;
  for (int units = 1; units <= 4; ++units) out.push_back(finish("Pour_" + std::to_string(units), pour(units)));
  out.push_back(finish("PourNegeative", pourNegative()));
  out.push_back(finish("Bottle", bottle()));
  out.push_back(finish("Fail", fail()));
  return out;
}

}  // namespace soundgen
