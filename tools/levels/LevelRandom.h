#pragma once
// Deterministic randomness for the level tool. std::mt19937_64's output is fixed by the standard;
// the distributions of <random> are not, so the few draws we need are written out here. Every
// level draws from its own stream, so a level depends only on the seed and its place.
#include <cstdint>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

namespace WaterLevels {

inline std::uint64_t SplitMix64(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

class LevelRandom {
public:
    // Stream for entry `index` of the list named `list`.
    LevelRandom(std::uint64_t seed, std::string_view list, int index) {
        std::uint64_t h = SplitMix64(seed);
        for (char c : list) h = SplitMix64(h ^ static_cast<unsigned char>(c));
        engine_.seed(SplitMix64(h ^ static_cast<std::uint64_t>(index)));
    }

    std::uint64_t Next() { return engine_(); }

    // Uniform in [lo, hi], by rejection so that every value is equally likely.
    int Uniform(int lo, int hi) {
        const std::uint64_t span = static_cast<std::uint64_t>(hi - lo) + 1;
        const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
        std::uint64_t v;
        do v = Next();
        while (v >= limit);
        return lo + static_cast<int>(v % span);
    }

    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

    bool Chance(double p) { return Unit() < p; }

    template <typename T>
    void Shuffle(std::vector<T>& values) {
        for (std::size_t i = values.size(); i > 1; --i)
            std::swap(values[i - 1], values[static_cast<std::size_t>(Uniform(0, static_cast<int>(i) - 1))]);
    }

private:
    std::mt19937_64 engine_;
};

}  // namespace WaterLevels
