#pragma once
// The debug manager started as the entry object starts it, over a fresh engine and combat world.
#include <string>

#include "combattest/CombatFixture.h"
#include "debug/DebugManager.h"
#include "debug/GCNotification.h"
#include "debug/GMCmdConsole.h"
#include "debug/GMCommdList.h"
#include "debug/SignGestureManager.h"

namespace DebugTests {

class DebugToolsTest : public CombatTest::CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        Clean();
        Client::DebugManager::Instance().Init();
    }
    void TearDown() override {
        Client::DebugManager::Instance().Release();
        Clean();
        CombatFixture::TearDown();
    }
    static void Clean() {
        Client::DebugManager::Instance().ResetForTests();
        Client::GMCommdList::ResetForTests();
        VantorEngine::GCNotification::ResetForTests();
        VantorEngine::GMCmdConsole::Instance().ResetForTests();
        VantorEngine::SignGestureManager::Instance().Clear();
    }
    // The result text of a line that ran (the part after "Execute command '<name>' ").
    static std::string Run(const std::string& line) {
        const std::string out = VantorEngine::GMCmdConsole::Instance().ExecuteCommandText(line);
        const std::string name = line.substr(0, line.find(' '));
        const std::string head = "Execute command '" + name + "' ";
        if (out.rfind(head, 0) != 0) return "<not run: " + out + ">";
        return out.substr(head.size());
    }
};

}  // namespace DebugTests
