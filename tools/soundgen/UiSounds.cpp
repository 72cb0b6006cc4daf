// Interface sounds: short, soft and wooden or bell-like so they never tire the ear.

#include <cmath>
#include <numbers>

#include "tools/soundgen/Clips.h"

namespace soundgen {
namespace {

Buffer click() {
  Buffer b(kEffectRate, 0.09);
  Voice tock;
  tock.freq = 1250.0;
  tock.freqEnd = 700.0;
  tock.duration = 0.03;
  tock.attack = 0.001;
  tock.decay = 0.012;
  tock.release = 0.04;
  tock.partials = {1.0, 0.0, 0.25};
  addVoice(b, 0.0, tock);
  Noise n(7);
  // About 4.5 ms of noise fading linearly to nothing gives the knock its hard edge. The 0.09 s
  // buffer holds 3969 samples, so the 200 written here fit; a much shorter buffer would be
  // overrun.
  for (std::size_t i = 0; i < 200; ++i) b.samples[i] += n.white() * 0.15f * static_cast<float>(200 - i) / 200.0f;
  lowpass(b, 5000.0);
  return b;
}

Buffer chime(std::vector<int> notes, double step, double length, double bright) {
  Buffer b(kEffectRate, length);
  for (std::size_t i = 0; i < notes.size(); ++i) {
    Voice v;
    v.freq = noteHz(notes[i]);
    // Each note is held until 0.05 s before the end, so with the release below all notes finish
    // together at the buffer's end. For length 0.32 and step 0.07, the second note holds 0.20 s.
    // The length must exceed the last note's start by more than 0.05 s.
    v.duration = length - static_cast<double>(i) * step - 0.05;
    v.attack = 0.004;
    v.decay = 0.12;
    v.release = 0.05;
    v.fmRatio = 2.0;
    v.fmIndex = bright;
    v.fmDecay = 0.06;
    v.amplitude = 0.5;
    addVoice(b, static_cast<double>(i) * step, v);
  }
  return b;
}

// A breath of filtered noise that sweeps up (opening) or down (closing).
void whoosh(Buffer& b, bool up, double amount) {
  Noise n(up ? 11 : 13);
  const double len = b.seconds();
  double y = 0.0;
  for (std::size_t i = 0; i < b.samples.size(); ++i) {
    const double t = static_cast<double>(i) / b.rate / len;
    // t runs from 0 to 1 over the buffer, so the cutoff moves between 400 and 3400 Hz whatever the
    // clip's length.
    const double cutoff = up ? 400.0 + 3000.0 * t : 3400.0 - 3000.0 * t;
    const double a = 1.0 - std::exp(-2.0 * std::numbers::pi * cutoff / b.rate);
    y += a * (n.white() - y);
    // The half sine reaches zero at t of about 0.91, so the noise is gone before the clip ends.
    const double env = std::sin(std::numbers::pi * std::min(1.0, t * 1.1));
    b.samples[i] += static_cast<float>(y * env * amount);
  }
}

Buffer open() {
  Buffer b = chime({76, 83}, 0.07, 0.32, 1.2);
  whoosh(b, true, 0.35);
  // Runs last so that both the chime and the noise get the room sound.
  reverb(b, 0.4, 0.25);
  return b;
}

Buffer close() {
  Buffer b = chime({83, 76}, 0.07, 0.3, 1.0);
  whoosh(b, false, 0.3);
  reverb(b, 0.4, 0.25);
  return b;
}

Buffer popUp() {
  // The second pop ends at 0.08 + 0.12 = 0.20 s, which leaves 0.08 s for the reverb tail.
  Buffer b(kEffectRate, 0.28);
  for (auto [start, f] : {std::pair{0.0, 320.0}, {0.08, 480.0}}) {
    Voice pop;
    pop.freq = f;
    pop.freqEnd = f * 2.6;
    pop.duration = 0.06;
    pop.attack = 0.002;
    pop.decay = 0.04;
    pop.release = 0.06;
    pop.partials = {1.0, 0.15};
    addVoice(b, start, pop);
  }
  reverb(b, 0.3, 0.2);
  return b;
}

Buffer equip() {
  Buffer b = chime({84, 91, 96}, 0.05, 0.55, 2.0);
  reverb(b, 0.5, 0.3);
  lowpass(b, 9000.0);
  return b;
}

}  // namespace

// The recipes share no state and seed their own noise, so reordering them does not change what
// each one builds.
std::vector<Clip> uiSounds() {
  std::vector<Clip> out;
  out.push_back(finish("Click", click()));
  out.push_back(finish("Open", open()));
  out.push_back(finish("Close", close()));
  out.push_back(finish("PopUp", popUp()));
  out.push_back(finish("Equip", equip()));
  return out;
}

}  // namespace soundgen
