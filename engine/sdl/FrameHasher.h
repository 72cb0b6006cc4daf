#pragma once
// A 64-bit hash of whole words: enough to tell one recorded frame, step or piece from another.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace engine::sdl {

struct FrameHasher {
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    void Word(std::uint64_t v) {
        h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        h *= 0xFF51AFD7ED558CCDull;
        h ^= h >> 33;
    }
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            std::uint64_t v;
            std::memcpy(&v, p + i, 8);
            Word(v);
        }
        std::uint64_t tail = 0;
        if (size > i) std::memcpy(&tail, p + i, size - i);
        Word(tail ^ size);
    }
    void Float(float f) {
        std::uint32_t v;
        std::memcpy(&v, &f, 4);
        Word(v);
    }
};

}  // namespace engine::sdl
