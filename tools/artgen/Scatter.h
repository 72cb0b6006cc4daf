#pragma once
// Deterministic pseudo-random numbers for placing decorations (same output on every run).

#include <cstdint>

namespace artgen {

class Scatter {
 public:
  explicit Scatter(std::uint32_t seed) : state_(seed * 747796405u + 2891336453u) {
    if (state_ == 0) state_ = 1;
  }
  float next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
  }
  float range(float a, float b) { return a + (b - a) * next(); }
  int below(int n) { return static_cast<int>(next() * static_cast<float>(n - 1) + 0.5f); }

 private:
  std::uint32_t state_;
};

}  // namespace artgen
