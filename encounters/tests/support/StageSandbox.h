#pragma once
// A room in a box: the combat world with the stage fixture's static data, the tree agent
// manager started over a temporary tree folder that holds the compiled test and demo trees,
// the Lua host running the recording stage scripts, and the player's role.
#include <memory>
#include <string>
#include <vector>

#include "characters/Character.h"
#include "combattest/CombatFixture.h"
#include "testsupport/EngineTest.h"

namespace StageTest {

class StageSandbox : public CombatTest::CombatFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The folder trees are read from ("<root>/copersistence/general/aiconfig/").
    const std::string& TreeFolder() const { return treeFolder_; }
    // Compiles an XML tree into the tree folder under its name (overwriting).
    void WriteTree(const std::string& name, const std::string& xml);
    // The hero, made the role.
    std::shared_ptr<Client::Character::Character> SpawnRole();
    // One game frame of the trees: the tree agent manager's tick.
    void TickTrees(int frames = 1);
    // The speech bubbles the scripts were asked for, as "id:bubble".
    std::vector<std::string> Bubbles();
    // The entries a recording test module keeps in its `shown` list.
    std::vector<std::string> Recorded(const std::string& module);
    // Warnings logged since the start, without their stamps.
    std::vector<std::string> Warnings();
    bool Warned(const std::string& text);

private:
    std::unique_ptr<TestSupport::TempDir> root_;
    std::string treeFolder_;
};

}  // namespace StageTest
