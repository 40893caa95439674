#pragma once
// A combat fixture with a Lua state bound to every registered class, as the game binds it;
// the fixture named by FixtureName() (none when empty) is installed after the engine hooks.
#include <memory>
#include <string>

#include "app/lua/LuaBinder.h"
#include "combattest/CombatFixture.h"
#include "client/EntryHooks.h"

namespace CombatTest {

class CombatLuaFixture : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        Client::LuaBinder::ResetForTests();
        Client::InstallEngineHooks();
        if (!FixtureName().empty()) world().InstallFixture(FixtureName());
        state = std::make_unique<Platform::Lua::LuaState>();
        Client::LuaBinder::Bind(*state);
    }
    void TearDown() override {
        state.reset();
        Client::LuaBinder::ResetForTests();
        CombatFixture::TearDown();
    }
    virtual std::string FixtureName() const { return {}; }
    std::unique_ptr<Platform::Lua::LuaState> state;
};

}  // namespace CombatTest
