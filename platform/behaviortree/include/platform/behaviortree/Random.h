#pragma once
// The runtime's seedable random source behind one small interface; by default one stream of
// the platform's random service, separate from the engine's global stream.
#include <cstdint>

#include "platform/Random.h"

namespace Platform::BehaviorTree {

class IRandom {
public:
    virtual ~IRandom() = default;
    virtual void Seed(uint64_t seed) = 0;
    virtual uint32_t NextUInt32() = 0;
    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    virtual int32_t Range(int32_t minInclusive, int32_t maxExclusive) = 0;
};

class DefaultRandom : public IRandom {
public:
    explicit DefaultRandom(uint64_t seed = 0) : source_(seed) {}
    void Seed(uint64_t seed) override { source_.Seed(seed); }
    uint32_t NextUInt32() override { return source_.NextUInt(); }
    int32_t Range(int32_t minInclusive, int32_t maxExclusive) override {
        return source_.Next(minInclusive, maxExclusive);
    }

private:
    Platform::RandomSource source_;
};

}  // namespace Platform::BehaviorTree
