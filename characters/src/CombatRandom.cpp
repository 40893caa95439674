/*
 * Keeps the current combat seed and hands each newly set one to both the platform's random
 * generator and the attribute rolls, so that they start from the same number.
 */
#include "characters/CombatRandom.h"

#include "characters/AttributeVariable.h"
#include "platform/Random.h"

namespace Client {

namespace {
int& Current() {
    static int seed = CombatRandom::DefaultSeed;
    return seed;
}
}  // namespace

void CombatRandom::Seed(int seed) {
    Current() = seed;
    Platform::Random::InitState(seed);
    AttributeVariableRandom::Seed(seed);
}

int CombatRandom::CurrentSeed() { return Current(); }

void CombatRandom::ResetForTests() {
    Current() = DefaultSeed;
    AttributeVariableRandom::ResetForTests();
}

}  // namespace Client
