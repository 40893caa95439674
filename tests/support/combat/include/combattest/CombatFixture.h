#pragma once
// A GoogleTest fixture with a fresh engine substitute and, made after it, a combat world seeded
// with Seed(); the world goes before the engine state is torn down.
#include <memory>

#include "combattest/CombatWorld.h"
#include "testsupport/EngineTest.h"

namespace CombatTest {

class CombatFixture : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        world_ = std::make_unique<CombatWorld>(Seed());
    }
    void TearDown() override {
        world_.reset();
        EngineTest::TearDown();
    }
    virtual int Seed() const { return 1; }
    CombatWorld& world() { return *world_; }
    // A fresh world in place of the current one.
    void ResetWorld(int seed) {
        world_.reset();
        world_ = std::make_unique<CombatWorld>(seed);
    }

private:
    std::unique_ptr<CombatWorld> world_;
};

}  // namespace CombatTest
