#pragma once
// Open-addressing set of search boards keyed by their folded (canonical) form. Each slot holds a
// 32-bit hash tag and the index of the node that owns the board; the keys themselves live beside
// the nodes, so a slot is 8 bytes.
#include <array>
#include <cstdint>
#include <vector>

namespace WaterPuzzle::Solver {

using StateKey = std::array<std::uint64_t, 4>;

inline std::uint64_t HashKey(const StateKey& key) {
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    for (std::uint64_t word : key) {
        h ^= word + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2);
        h *= 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
    }
    h *= 0x94D049BB133111EBull;
    return h ^ (h >> 29);
}

class StateTable {
public:
    explicit StateTable(std::size_t expected = 1024) {
        std::size_t capacity = 1024;
        while (capacity < expected * 2) capacity <<= 1;
        slots_.assign(capacity, 0);
    }

    // Node index stored for the key, or -1; keys[i] is the key of node i.
    std::int64_t Find(const StateKey& key, std::uint64_t hash, const std::vector<StateKey>& keys) const {
        const std::uint64_t mask = slots_.size() - 1;
        const std::uint32_t tag = static_cast<std::uint32_t>(hash >> 32);
        for (std::uint64_t i = hash & mask;; i = (i + 1) & mask) {
            const std::uint64_t slot = slots_[i];
            if (slot == 0) return -1;
            const std::uint32_t node = static_cast<std::uint32_t>(slot) - 1;
            if (static_cast<std::uint32_t>(slot >> 32) == tag && keys[node] == key) return node;
        }
    }

    // Points the key at a node: replaces the entry of an equal key, or adds one.
    void Put(const StateKey& key, std::uint64_t hash, std::uint32_t node, const std::vector<StateKey>& keys) {
        if ((size_ + 1) * 10 > slots_.size() * 7) Grow(keys);
        const std::uint64_t mask = slots_.size() - 1;
        const std::uint32_t tag = static_cast<std::uint32_t>(hash >> 32);
        const std::uint64_t entry = (static_cast<std::uint64_t>(tag) << 32) | (static_cast<std::uint64_t>(node) + 1);
        for (std::uint64_t i = hash & mask;; i = (i + 1) & mask) {
            const std::uint64_t slot = slots_[i];
            if (slot == 0) {
                slots_[i] = entry;
                ++size_;
                return;
            }
            const std::uint32_t other = static_cast<std::uint32_t>(slot) - 1;
            if (static_cast<std::uint32_t>(slot >> 32) == tag && keys[other] == key) {
                slots_[i] = entry;
                return;
            }
        }
    }

    std::size_t size() const { return size_; }

private:
    void Grow(const std::vector<StateKey>& keys) {
        std::vector<std::uint64_t> old;
        old.swap(slots_);
        slots_.assign(old.size() * 2, 0);
        const std::uint64_t mask = slots_.size() - 1;
        for (std::uint64_t slot : old) {
            if (slot == 0) continue;
            const std::uint32_t node = static_cast<std::uint32_t>(slot) - 1;
            const std::uint64_t hash = HashKey(keys[node]);
            std::uint64_t i = hash & mask;
            while (slots_[i] != 0) i = (i + 1) & mask;
            slots_[i] = slot;
        }
    }

    std::vector<std::uint64_t> slots_;
    std::size_t size_ = 0;
};

}  // namespace WaterPuzzle::Solver
