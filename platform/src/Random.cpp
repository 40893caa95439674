/*
 * Generates repeatable pseudo-random numbers from a seed. SplitMix spreads the seed over four
 * state words, NextUInt advances them, and the other draws are built on it. Random forwards to one
 * shared RandomSource, so draws made through source() also move its sequence.
 */
#include "platform/Random.h"

namespace Platform {

namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must be 1 to 31, as a shift by 32 is undefined.
std::uint32_t Rotl(std::uint32_t v, int k) { return (v << k) | (v >> (32 - k)); }

}  // namespace

void RandomSource::Seed(std::uint64_t seed) {
    std::uint64_t x = seed;
    std::uint64_t a = SplitMix(x), b = SplitMix(x);
    s_[0] = static_cast<std::uint32_t>(a);
    s_[1] = static_cast<std::uint32_t>(a >> 32);
    s_[2] = static_cast<std::uint32_t>(b);
    s_[3] = static_cast<std::uint32_t>(b >> 32);
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;  // the all-zero state never moves
}

// One xoshiro128** step. The result and t use s_[1] before it changes, and the updates feed one
// another, so reordering them changes the sequence.
std::uint32_t RandomSource::NextUInt() {
    std::uint32_t result = Rotl(s_[1] * 5u, 7) * 9u;
    std::uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

float RandomSource::value() {
    // 24 bits over 2^24 - 1 steps, so both ends are reachable and every step is exact.
    return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777215.0f);
}

// value() can be 1, so Range(0, 10) can return 10, unlike the integer Range.
float RandomSource::Range(float min, float max) { return min + (max - min) * value(); }

// Uniform in 0 to bound - 1: the high half of the product is the result, and draws whose low half
// is under 2^32 mod bound are repeated to remove bias. For bound 6 the threshold is 4, so draw 0
// is repeated. The remainder is computed only when low < bound, since the threshold is smaller
// than bound.
std::uint32_t RandomSource::Below(std::uint32_t bound) {
    std::uint64_t m = static_cast<std::uint64_t>(NextUInt()) * bound;
    std::uint32_t low = static_cast<std::uint32_t>(m);
    if (low < bound) {
        std::uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            m = static_cast<std::uint64_t>(NextUInt()) * bound;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<std::uint32_t>(m >> 32);
}

// The second argument is excluded in both directions: Range(2, 5) gives 2 to 4 and Range(5, 2)
// gives 5 down to 3. Equal arguments consume no draw. The 64-bit arithmetic keeps a span across
// the whole int range from overflowing.
int RandomSource::Range(int min, int max) {
    if (min == max) return min;
    if (min < max) {
        auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
        return static_cast<int>(static_cast<std::int64_t>(min) + Below(span));
    }
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(min) - max);
    return static_cast<int>(static_cast<std::int64_t>(min) - Below(span));
}

int RandomSource::Next(int n) {
    if (n <= 0) return 0;
    return static_cast<int>(Below(static_cast<std::uint32_t>(n)));
}

int RandomSource::Next(int min, int max) {
    if (max <= min) return min;
    return Range(min, max);
}

double RandomSource::NextDouble() {
    // The first draw forms the high half. Keeping 53 of the 64 bits and dividing by 2^53 gives
    // exact steps from 0 up to, but not including, 1.
    std::uint64_t hi = NextUInt(), lo = NextUInt();
    std::uint64_t bits = ((hi << 32) | lo) >> 11;
    return static_cast<double>(bits) * (1.0 / 9007199254740992.0);
}

namespace {
RandomSource& Global() {
    static auto* source = new RandomSource(0);
    return *source;
}
}  // namespace

// Going through uint32 first avoids sign extension: -1 seeds with 4294967295.
void Random::InitState(int seed) { Global().Seed(static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed))); }
float Random::value() { return Global().value(); }
float Random::Range(float min, float max) { return Global().Range(min, max); }
int Random::Range(int min, int max) { return Global().Range(min, max); }
double Random::NextDouble() { return Global().NextDouble(); }
RandomSource& Random::source() { return Global(); }
void Random::ResetForTests() { Global().Seed(0); }

}  // namespace Platform
