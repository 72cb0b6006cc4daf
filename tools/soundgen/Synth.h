#pragma once
// Building blocks of the sound generator: a mono float buffer, deterministic noise, note
// voices (additive and two-operator FM), envelopes, filters and a small room reverb.

#include <cstdint>
#include <vector>

namespace soundgen {

inline constexpr int kEffectRate = 44100;
inline constexpr int kMusicRate = 22050;

struct Buffer {
  int rate = kEffectRate;
  std::vector<float> samples;

  Buffer(int sampleRate, double seconds);
  double seconds() const { return static_cast<double>(samples.size()) / rate; }
};

// xorshift noise; the same seed gives the same sound on every run and machine.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed == 0 ? 1u : seed) {}
  float white();                 // -1..1
  float uniform(float a, float b);

 private:
  std::uint32_t state_;
};

// One note. Pitch may glide from `freq` to `freqEnd`; the FM modulator runs at
// `fmRatio` x pitch with an index that decays from `fmIndex` with time constant `fmDecay`.
struct Voice {
  double freq = 440.0;
  double freqEnd = 0.0;          // 0 = no glide
  double duration = 0.3;         // seconds until the release starts
  double attack = 0.005;
  double decay = 0.2;            // exponential decay time constant while held (0 = hold level)
  double release = 0.05;
  double amplitude = 0.5;
  double fmRatio = 0.0;          // 0 = plain additive voice
  double fmIndex = 0.0;
  double fmDecay = 0.1;
  std::vector<double> partials{1.0};  // amplitudes of harmonics 1, 2, 3, ...
  double vibratoHz = 0.0;
  double vibratoDepth = 0.0;     // fraction of pitch
};

// Adds the voice at `start` seconds; when `wrap` is set, samples past the end wrap to the
// start (for seamless loops).
void addVoice(Buffer& b, double start, const Voice& v, bool wrap = false);
double voiceLength(const Voice& v);

// A sine blip whose pitch rises while it dies away, the sound of a small air bubble.
void addBubble(Buffer& b, double start, double freq, double tau, double amplitude);

// Filters run in place. `wrap` runs the filter over the buffer twice and keeps the second
// pass, so a loop's end feeds its beginning.
void lowpass(Buffer& b, double cutoffHz, bool wrap = false);
void highpass(Buffer& b, double cutoffHz);
void reverb(Buffer& b, double roomSize, double wet, bool wrap = false);

// Short fades at both ends so a clip never starts or stops with a click.
void fadeEdges(Buffer& b, double inSeconds, double outSeconds);
// Scales the buffer so its peak sits at `peakDb` dBFS (e.g. -3).
void normalise(Buffer& b, double peakDb);
void mixInto(Buffer& dst, const Buffer& src, double gain);

double noteHz(int midi);

}  // namespace soundgen
