#pragma once
// The run seed of the fight. Every combat draw comes from the engine's random or from the random
// attributes' own generator; seeding both from one number makes a run repeat exactly.
namespace Client {

class CombatRandom {
public:
    // The seed of a run that names none.
    static constexpr int DefaultSeed = 1;

    // Seeds the engine's random and the random attributes' generator and remembers the seed.
    static void Seed(int seed);
    // The seed of the last Seed call (the default before any).
    static int CurrentSeed();
    static void ResetForTests();
};

}  // namespace Client
