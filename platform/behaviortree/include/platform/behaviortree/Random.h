#pragma once
// The runtime's seedable random source behind one small interface, so the platform's random
// services can replace it.
#include <cstdint>

namespace Platform::BehaviorTree {

class IRandom {
public:
    virtual ~IRandom() = default;
    virtual void Seed(uint64_t seed) = 0;
    virtual uint32_t NextUInt32() = 0;
    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int32_t Range(int32_t minInclusive, int32_t maxExclusive);
    // Uniform in [0, 1).
    float Value01();
};

// xoshiro128** seeded through splitmix64: small, fast and the same on every platform.
class DefaultRandom : public IRandom {
public:
    explicit DefaultRandom(uint64_t seed = 0) { Seed(seed); }
    void Seed(uint64_t seed) override;
    uint32_t NextUInt32() override;

private:
    uint32_t s_[4] = {};
};

}  // namespace Platform::BehaviorTree
