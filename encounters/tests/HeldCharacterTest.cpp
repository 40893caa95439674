// A monster agent's character held by id: the kept look-up always answers as a fresh one.
#include <gtest/gtest.h>

#include "StageSandbox.h"
#include "characters/CharacterManager.h"
#include "encounters/ai/HeldCharacter.h"

namespace {

using Client::Character::CharacterManager;
using Client::HeldCharacter;

class HeldCharacterTest : public StageTest::StageSandbox {};

TEST_F(HeldCharacterTest, FollowsTheRegistryThroughRebindingDestructionAndReuseOfTheId) {
    auto& characters = CharacterManager::Instance();
    auto first = characters.Spawn();
    auto second = characters.Spawn();
    HeldCharacter held;
    EXPECT_EQ(held.Get(), nullptr) << "holding nobody";
    held.Hold(first->ID);
    EXPECT_EQ(held.Get(), first.get());
    EXPECT_EQ(held.Get(), first.get()) << "the kept answer";

    held.Hold(second->ID);
    EXPECT_EQ(held.Get(), second.get()) << "re-bound to another id";

    // Destroyed, then recycled by the registry's tick: gone, though someone still holds it.
    const int64_t id = second->ID;
    second->Destroy();
    characters.Tick(0.0f);
    ASSERT_EQ(characters.GetCharacter(id), nullptr);
    EXPECT_EQ(held.Get(), nullptr);

    // The pooled object goes to a newcomer; the old id comes back on another object.
    auto newcomer = characters.Spawn();
    auto again = characters._CreateCharacter(id);
    ASSERT_NE(again, newcomer);
    EXPECT_EQ(held.Get(), again.get());

    held.Hold(0);
    EXPECT_EQ(held.Get(), nullptr);
    held.Hold(first->ID);
    characters.ResetForTests();
    EXPECT_EQ(held.Get(), nullptr) << "the registry emptied";
}

}  // namespace
