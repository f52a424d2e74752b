#include "engine/app/random.h"

namespace engine {

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Our own mapping (not std::uniform_int_distribution) so the sequence is the same on every standard
    // library.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    uint64_t draw = (static_cast<uint64_t>(engine()()) * span) >> 32;
    return static_cast<int>(minInclusive + static_cast<int64_t>(draw));
}

float Random::Range(float minInclusive, float maxInclusive) {
    float unit = static_cast<float>(engine()() / 4294967295.0);
    return minInclusive + (maxInclusive - minInclusive) * unit;
}

}  // namespace engine
