#pragma once
// Picking a random element that satisfies a predicate, in one pass.
#include <iterator>

#include "engine/core/Random.h"

namespace WaterPuzzle1::Ext {

// One pass with a counter k and a held element: the first match is held; each later match adds 1
// to k and replaces the held one when a draw from 0 to k - 1 is 0. So with one match it is
// returned, and with K >= 2 matches the second to the K-th come back with chance 1 / (K - 1)
// each and the first never. nullptr when nothing matches.
template <typename Sequence, typename Predicate>
auto FindRandom(Sequence& sequence, Predicate predicate) -> decltype(&*std::begin(sequence)) {
    decltype(&*std::begin(sequence)) held = nullptr;
    int k = 0;
    for (auto& element : sequence) {
        if (!predicate(element)) continue;
        if (!held) {
            held = &element;
            continue;
        }
        ++k;
        if (engine::Random::Range(0, k) == 0) held = &element;
    }
    return held;
}

}  // namespace WaterPuzzle1::Ext
