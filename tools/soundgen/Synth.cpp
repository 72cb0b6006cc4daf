/*
 * Renders sound by adding voices and bubbles sample by sample into a mono buffer, then shaping
 * that buffer in place with filters, reverb, fades and gain. Voices and bubbles add to what is
 * already there, so they can be layered, while an effect processes everything mixed so far, which
 * makes the order of calls part of the sound. Times are given in seconds and become sample
 * positions through the buffer's rate. Filter and delay state lasts for a single call.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace soundgen {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

double envelopeAt(const Voice& v, double t) {
  if (t < 0.0) return 0.0;
  // An attack of 0 takes the 1.0 branch, so it never divides by zero.
  double level = t < v.attack ? t / v.attack : 1.0;
  if (v.decay > 0.0) level *= std::exp(-std::max(0.0, t - v.attack) / v.decay);
  if (t > v.duration) {
    // The decay level at the end of the hold, so a release that follows a finished attack starts
    // without a jump. With attack 0.002, decay 0.04 and duration 0.06 it is exp(-1.45), about
    // 0.23; halfway through the release the squared fade leaves a quarter of that, about 0.06.
    const double held = v.decay > 0.0 ? std::exp(-std::max(0.0, v.duration - v.attack) / v.decay) : 1.0;
    const double r = (t - v.duration) / v.release;
    level = r >= 1.0 ? 0.0 : held * (1.0 - r) * (1.0 - r);
  }
  return level;
}

// Feedback comb with a damping lowpass in the loop (Freeverb-style).
struct Comb {
  std::vector<float> line;
  std::size_t pos = 0;
  float store = 0.0f;
  float feedback;
  float damp;
  Comb(std::size_t length, float fb, float d) : line(length, 0.0f), feedback(fb), damp(d) {}
  float run(float x) {
    const float y = line[pos];
    // The lowpass sits inside the loop, so high frequencies lose more on every round trip and the
    // tail darkens as it fades.
    store = y * (1.0f - damp) + store * damp;
    line[pos] = x + store * feedback;
    pos = (pos + 1) % line.size();
    return y;
  }
};

struct Allpass {
  std::vector<float> line;
  std::size_t pos = 0;
  explicit Allpass(std::size_t length) : line(length, 0.0f) {}
  float run(float x) {
    const float buffered = line[pos];
    const float y = buffered - x;
    // The slot is read before it is overwritten, which makes the delay exactly the length of the
    // line; that length must be at least 1 for the modulo below.
    line[pos] = x + buffered * 0.5f;
    pos = (pos + 1) % line.size();
    return y;
  }
};

}  // namespace

Buffer::Buffer(int sampleRate, double secs)
    : rate(sampleRate), samples(static_cast<std::size_t>(std::llround(secs * sampleRate)), 0.0f) {}

float Noise::white() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // Keeps the low 24 bits and maps 0 to -1 and the largest value to about 1.
  return static_cast<float>(state_ & 0xFFFFFFu) / static_cast<float>(0x7FFFFF) - 1.0f;
}

float Noise::uniform(float a, float b) { return a + (b - a) * (white() * 0.5f + 0.5f); }

double voiceLength(const Voice& v) { return v.duration + v.release; }

void addVoice(Buffer& b, double start, const Voice& v, bool wrap) {
  const std::size_t n = b.samples.size();
  const double length = voiceLength(v);
  const auto count = static_cast<std::size_t>(length * b.rate);
  const auto first = static_cast<long long>(std::llround(start * b.rate));
  double phase = 0.0;
  double modPhase = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / b.rate;
    // The glide is exponential, covering equal musical intervals in equal times, and spans the
    // release too. From 1250 to 700 Hz it passes about 935 Hz halfway, not 975.
    const double glide = v.freqEnd > 0.0 ? v.freq * std::pow(v.freqEnd / v.freq, std::min(1.0, t / length)) : v.freq;
    const double vib = v.vibratoHz > 0.0 ? 1.0 + v.vibratoDepth * std::sin(kTwoPi * v.vibratoHz * t) : 1.0;
    const double f = glide * vib;
    // Phase is accumulated in cycles rather than computed as f * t, so a changing pitch bends the
    // wave without phase jumps.
    phase += f / b.rate;
    double s = 0.0;
    if (v.fmRatio > 0.0) {
      modPhase += f * v.fmRatio / b.rate;
      const double index = v.fmIndex * std::exp(-t / v.fmDecay);
      s = std::sin(kTwoPi * phase + index * std::sin(kTwoPi * modPhase));
    } else {
      for (std::size_t h = 0; h < v.partials.size(); ++h) {
        const double harmonic = static_cast<double>(h + 1);
        // Harmonics close to half the sample rate are dropped because they would alias. At 22050
        // Hz the limit is 9922.5 Hz, so a steady 440 Hz voice keeps harmonics up to the 22nd.
        if (f * harmonic < b.rate * 0.45) s += v.partials[h] * std::sin(kTwoPi * phase * harmonic);
      }
    }
    const double value = s * v.amplitude * envelopeAt(v, t);
    long long at = first + static_cast<long long>(i);
    if (wrap) {
      at %= static_cast<long long>(n);
    } else if (at < 0 || at >= static_cast<long long>(n)) {
      continue;
    }
    b.samples[static_cast<std::size_t>(at)] += static_cast<float>(value);
  }
}

void addBubble(Buffer& b, double start, double freq, double tau, double amplitude) {
  const auto first = static_cast<std::size_t>(std::llround(start * b.rate));
  // Six time constants bring the bubble down to about 0.25% of its level, so the cut at the end is
  // inaudible.
  const auto count = static_cast<std::size_t>(tau * 6.0 * b.rate);
  double phase = 0.0;
  for (std::size_t i = 0; i < count && first + i < b.samples.size(); ++i) {
    const double t = static_cast<double>(i) / b.rate;
    phase += freq * (1.0 + 0.1 * t / tau) / b.rate;  // the pitch rises as the bubble settles
    // A 1.5 ms ramp softens the onset.
    const double attack = std::min(1.0, t / 0.0015);
    b.samples[first + i] += static_cast<float>(amplitude * attack * std::exp(-t / tau) * std::sin(kTwoPi * phase));
  }
}

void lowpass(Buffer& b, double cutoffHz, bool wrap) {
  // Two cascaded one-pole sections: gentle 12 dB/octave roll-off.
  const double a = 1.0 - std::exp(-kTwoPi * cutoffHz / b.rate);
  double y1 = 0.0;
  double y2 = 0.0;
  // With wrap, the first pass only warms up y1 and y2 and leaves the samples alone, so the second
  // pass reads the same input but starts with the state from the loop's end.
  const int passes = wrap ? 2 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    for (float& s : b.samples) {
      y1 += a * (s - y1);
      y2 += a * (y1 - y2);
      if (pass == passes - 1) s = static_cast<float>(y2);
    }
  }
}

void highpass(Buffer& b, double cutoffHz) {
  const double a = std::exp(-kTwoPi * cutoffHz / b.rate);
  double prevIn = 0.0;
  double prevOut = 0.0;
  for (float& s : b.samples) {
    // Only changes in the input feed the output, so a constant offset dies away by the factor a
    // per sample.
    const double out = a * (prevOut + s - prevIn);
    prevIn = s;
    prevOut = out;
    s = static_cast<float>(out);
  }
}

void reverb(Buffer& b, double roomSize, double wet, bool wrap) {
  // The delay lengths below are in samples at 44100 Hz; scaling keeps their times the same at
  // other rates, so 1116 becomes 558 at 22050 Hz.
  const double scale = b.rate / 44100.0;
  const std::array<int, 4> combLengths{1116, 1188, 1277, 1356};
  const std::array<int, 2> allpassLengths{556, 441};
  std::vector<Comb> combs;
  // The feedback must stay below 1 or the tail would grow instead of fading; a roomSize of 0.5
  // gives 0.84.
  for (int len : combLengths) combs.emplace_back(static_cast<std::size_t>(len * scale), static_cast<float>(0.7 + 0.28 * roomSize), 0.35f);
  std::vector<Allpass> allpasses;
  for (int len : allpassLengths) allpasses.emplace_back(static_cast<std::size_t>(len * scale));
  const std::vector<float> dry = b.samples;
  const int passes = wrap ? 2 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    for (std::size_t i = 0; i < dry.size(); ++i) {
      const float in = dry[i] * 0.25f;
      float acc = 0.0f;
      for (Comb& c : combs) acc += c.run(in);
      for (Allpass& ap : allpasses) acc = ap.run(acc);
      // The dry signal gives up only half of the wet share: wet 0.25 leaves it at 0.875. The
      // buffer keeps its length, so a tail running past the end is cut unless wrap carries it
      // round.
      if (pass == passes - 1) b.samples[i] = static_cast<float>(dry[i] * (1.0 - wet * 0.5) + acc * wet);
    }
  }
}

void fadeEdges(Buffer& b, double inSeconds, double outSeconds) {
  const auto n = b.samples.size();
  const auto fin = std::min(n, static_cast<std::size_t>(inSeconds * b.rate));
  const auto fout = std::min(n, static_cast<std::size_t>(outSeconds * b.rate));
  // The first and last samples become exactly 0. A zero-length fade skips its loop and so never
  // divides by zero.
  for (std::size_t i = 0; i < fin; ++i) b.samples[i] *= static_cast<float>(i) / static_cast<float>(fin);
  for (std::size_t i = 0; i < fout; ++i) b.samples[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(fout);
}

void normalise(Buffer& b, double peakDb) {
  float peak = 0.0f;
  for (float s : b.samples) peak = std::max(peak, std::fabs(s));
  // A silent or empty buffer has no peak to scale by.
  if (peak <= 0.0f) return;
  const auto gain = static_cast<float>(std::pow(10.0, peakDb / 20.0) / peak);
  for (float& s : b.samples) s *= gain;
}

void mixInto(Buffer& dst, const Buffer& src, double gain) {
  // Samples are paired by index without resampling, so both buffers need the same rate; whatever
  // src has beyond the end of dst is dropped.
  const std::size_t n = std::min(dst.samples.size(), src.samples.size());
  for (std::size_t i = 0; i < n; ++i) dst.samples[i] += static_cast<float>(src.samples[i] * gain);
}

// Note 69 is 440 Hz and 12 steps double the pitch, so 57 gives 220 Hz.
double noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

}  // namespace soundgen
