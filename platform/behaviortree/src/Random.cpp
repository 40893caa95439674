/*
 * Turns a source of raw 32-bit numbers into ranged integers and floats, and supplies a seeded
 * generator as one such source. Range and Value01 draw through NextUInt32, so equal seeds and
 * equal call orders give equal results.
 */
#include "platform/behaviortree/Random.h"

namespace Platform::BehaviorTree {

int32_t IRandom::Range(int32_t minInclusive, int32_t maxExclusive) {
    // An empty or reversed range yields the minimum and draws nothing, so the sequence does not
    // advance.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits because the difference can exceed int32_t.
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely.
    uint32_t limit = UINT32_MAX - (UINT32_MAX % span);
    uint32_t r;
    do r = NextUInt32();
    while (r >= limit);
    // Span 6 gives limit 4294967292, so the top three values are redrawn.
    return static_cast<int32_t>(static_cast<int64_t>(minInclusive) + r % span);
}

float IRandom::Value01() { return static_cast<float>(NextUInt32() >> 8) * (1.0f / 16777216.0f); }

void DefaultRandom::Seed(uint64_t seed) {
    for (auto& word : s_) {
        seed += 0x9E3779B97F4A7C15ull;
        uint64_t z = seed;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        word = static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
    }
    // An all-zero state would produce zeros forever.
    if (!(s_[0] | s_[1] | s_[2] | s_[3])) s_[0] = 1;
}

uint32_t DefaultRandom::NextUInt32() {
    auto rotl = [](uint32_t x, int k) { return (x << k) | (x >> (32 - k)); };
    uint32_t result = rotl(s_[1] * 5, 7) * 9;
    uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 11);
    return result;
}

}  // namespace Platform::BehaviorTree
