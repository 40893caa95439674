#pragma once
// Seedable random numbers. `RandomSource` is one deterministic stream (xoshiro128**, seeded
// through SplitMix64); `Random` is the engine's global stream over one such source, which tests
// re-seed.
#include <cstdint>
#include <memory>

namespace Platform {

class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed = 0) { Seed(seed); }
    void Seed(std::uint64_t seed);

    std::uint32_t NextUInt();
    // A float in the closed range [0, 1].
    float value();
    // A float in the closed range [min, max].
    float Range(float min, float max);
    // An int in [min, max); min when min == max; in (max, min] when max < min.
    int Range(int min, int max);
    // An int in [0, n); 0 when n <= 0.
    int Next(int n);
    // An int in [min, max); min when max <= min.
    int Next(int min, int max);
    // A double in [0, 1).
    double NextDouble();

private:
    // Uniform in [0, bound) without modulo bias; bound > 0.
    std::uint32_t Below(std::uint32_t bound);
    std::uint32_t s_[4];
};

class Random {
public:
    static void InitState(int seed);
    static float value();
    static float Range(float min, float max);
    static int Range(int min, int max);
    static double NextDouble();
    static RandomSource& source();
    // Back to the default seed.
    static void ResetForTests();
};

}  // namespace Platform
