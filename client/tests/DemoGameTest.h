#pragma once
// The demo in the running game, as the main job plays it: the launcher's road hands over to the
// game, whose demo scripts then take their own road; every game and combat manager starts and
// ends the test at its reset state.
#include <memory>
#include <string>

#include "GameTestSupport.h"
#include "LauncherRoad.h"
#include "characters/CombatReset.h"
#include "client/Main.h"
#include "platform/EngineLoop.h"
#include "testsupport/EngineTest.h"

namespace DemoGame {

class GameTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Client::CombatReset();
        GameTestSupport::ResetGameState();
    }
    void TearDown() override {
        loop.reset();
        road.reset();
        GameTestSupport::ResetGameState();
        Client::CombatReset();
        EngineTest::TearDown();
    }
    // The launcher's road up to the game's hand-over; false when it never handed over.
    bool RunToGame() {
        road = std::make_unique<LauncherRoad::Road>();
        loop = std::make_unique<Platform::EngineLoop>();
        loop->Create<Client::Main>("Main");
        return road->RunToGame(*loop);
    }
    bool Logged(const std::string& text) { return log().Contains(text); }

    std::unique_ptr<LauncherRoad::Road> road;
    std::unique_ptr<Platform::EngineLoop> loop;
};

}  // namespace DemoGame
