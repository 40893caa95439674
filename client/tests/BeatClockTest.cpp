// The demo's beat clock on the real demo scripts: beats on the tempo from a restart, each judged
// by the seeded draw or by the room's own judge, and a room's judge leaves the draws alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "GameTestSupport.h"
#include "app/lua/LuaManager.h"
#include "characters/CombatReset.h"
#include "encounters/stage/AIInterface.h"
#include "client/GameMain.h"
#include "platform/EngineLoop.h"
#include "testsupport/EngineTest.h"

namespace {

class BeatClockTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Client::CombatReset();
        GameTestSupport::ResetGameState();
        loop_ = std::make_unique<Platform::EngineLoop>();
        loop_->Create<Client::GameMain>("GameMain");
        // The demo's road stays out of it: the test ticks the clock itself. `told` lists each
        // beat as "n:judge" ("n:-" for one nobody played).
        lua().DoString(R"(
            require("CharacterDemo").Tick = function() end
            clock = require("BeatClock")
            told = {}
            clock.Subscribe(function(beat, judge) told[#told + 1] = beat .. ":" .. (judge or "-") end)
            function Told()
                local text = table.concat(told, " ")
                told = {}
                return text
            end
            function Beats(n) for _ = 1, n do clock.Tick(0.5) end end
        )");
    }
    void TearDown() override {
        loop_->Shutdown();
        loop_.reset();
        GameTestSupport::ResetGameState();
        Client::CombatReset();
        EngineTest::TearDown();
    }
    Platform::Lua::LuaState& lua() { return *Client::LuaManager::Instance().State(); }
    std::string Run(const std::string& chunk) {
        lua().DoString(chunk);
        return lua().DoString<std::string>("return Told()");
    }
    std::unique_ptr<Platform::EngineLoop> loop_;
};

TEST_F(BeatClockTest, ARoomsOwnJudgementsDrawNothingAndTheDrawsGoOnWhereTheyStood) {
    const std::string drawn = Run("clock.Start(7) Beats(8)");
    ASSERT_EQ(std::count(drawn.begin(), drawn.end(), ':'), 8) << drawn;
    EXPECT_EQ(Run("clock.Start(7) Beats(8)"), drawn) << "the same seed draws the same";
    EXPECT_NE(Run("clock.Start(8) Beats(8)"), drawn);

    // A room's judge answers its beats; a beat it leaves unjudged is counted, not judged.
    EXPECT_EQ(Run(R"(
        clock.Start(7)
        clock.JudgeBy(function(beat) if beat % 2 == 0 then return clock.Judge.GoodPlus end end)
        Beats(4)
    )"),
              "1:- 2:4 3:- 4:4");
    EXPECT_EQ(Client::AIInterface::BeatCount, 4);
    // Back on the draw, the count starts over and the draws are the seed's first ones.
    lua().DoString("clock.JudgeBy(nil) clock.Restart()");
    EXPECT_EQ(Client::AIInterface::BeatCount, 0);
    EXPECT_EQ(Run("Beats(8)"), drawn);
}

TEST_F(BeatClockTest, ARestartedClockBeatsAFullBeatLaterAndThenOnTheTempo) {
    lua().DoString("clock.Start(1) clock.Tick(0.3) clock.Restart()");
    // Frames of 1/60 s: thirty of them make the first beat, thirty more the second.
    EXPECT_EQ(Run("for _ = 1, 29 do clock.Tick(1 / 60) end"), "");
    EXPECT_EQ(Run("clock.Tick(1 / 60)").substr(0, 2), "1:");
    EXPECT_EQ(Run("for _ = 1, 29 do clock.Tick(1 / 60) end"), "");
    EXPECT_EQ(Run("clock.Tick(1 / 60)").substr(0, 2), "2:");
    // A long frame tells every beat it spans.
    EXPECT_EQ(lua().DoString<int>("clock.Tick(1.5) local n = #told; Told(); return n"), 3);
    EXPECT_EQ(lua().DoString<int>("return clock.Count()"), 5);
}

}  // namespace
