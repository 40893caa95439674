// The demo's tutorial room in the running game: the launcher's road to the game, then the demo's
// tutorial module takes the hero through the tutorial's views and out of the room.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "DemoGameTest.h"
#include "app/lua/LuaManager.h"
#include "RunnerProcess.h"
#include "characters/CharacterManager.h"
#include "encounters/ai/TeachRoomAgent.h"
#include "encounters/stage/AIInterface.h"
#include "encounters/stage/StageUtility.h"
#include "platform/scene/GameObject.h"

namespace {

constexpr const char* kLeft = "Lua: TeachDemo: the tutorial is over, the tutorial room left";

class TeachDemoRunTest : public DemoGame::GameTest {
protected:
    size_t Count(const std::string& text) {
        const auto all = log().Messages();
        return static_cast<size_t>(
            std::count_if(all.begin(), all.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }
};

TEST_F(TeachDemoRunTest, TheHeroPassesTheTutorialRoomOnTwoPerfectHitsAndTheProfessionSkill) {
    ASSERT_TRUE(RunToGame());
    ASSERT_TRUE(Client::Character::CharacterManager::Instance().Role()) << "the demo spawned no hero";
    // The demo's own road is replaced by the module under test, from a stage of its own; the
    // test starts and ticks the beat clock as the road does.
    Client::LuaManager::Instance().State()->DoString(R"(
        local teach = require("TeachDemo")
        local clock = require("BeatClock")
        clock.Start(Client.RunOptions.Seed)
        require("CharacterDemo").Tick = function(dt)
            clock.Tick(dt)
            teach.Tick(dt)
        end
        local stage = VantorEngine.Singleton_StageUtility.Instance
        stage:SetCurStage(1, 1)
        stage:SetSceneBorder(-5, 25)
        teach.Start(VantorEngine.Singleton_Client_Character_CharacterManager.Instance.Role)
    )");

    // The tutorial's teacher and fade camera, seen while the room runs.
    int64_t teacher = 0;
    bool fadeCamera = false;
    for (int frame = 0; frame < 600 && !Logged(kLeft); ++frame) {
        ASSERT_TRUE(road->Frame(*loop));
        auto* agent = Client::AIInterface::SpawnMonsterAgent ? Client::AIInterface::SpawnMonsterAgent->GetAgent<Client::TeachRoomAgent>()
                                                             : nullptr;
        if (agent && agent->NpcMonsterId() != 0) teacher = agent->NpcMonsterId();
        fadeCamera = fadeCamera || Platform::GameObject::Find("fadein") != nullptr;
    }
    const auto all = log().Messages();
    ASSERT_TRUE(Logged(kLeft)) << "the tutorial never ended";
    ASSERT_NE(teacher, 0) << "no teacher came";
    EXPECT_TRUE(fadeCamera);
    // The hand-over: the teacher speaks and the skill view comes right after the second Perfect
    // hit, and no hit is judged for the metronome after it.
    std::vector<size_t> perfects;
    size_t bubble = all.size();
    const std::string said = "Lua: TalkBubble: character " + std::to_string(teacher) + " says bubble 1";
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].find("Lua: TeachDemo: beat ") != std::string::npos && all[i].find(" judged Perfect") != std::string::npos)
            perfects.push_back(i);
        if (bubble == all.size() && all[i].find(said) != std::string::npos) bubble = i;
    }
    ASSERT_EQ(perfects.size(), 2u);
    EXPECT_LT(perfects[1], bubble);
    EXPECT_EQ(RunnerProcess::InOrder(all, {"Lua: TeachDemo: entered the tutorial room 9901 (tutorial stage: true)",
                                           "Lua: TeachManager: ShowMetronomeView", "Lua: TeachDemo: beat ",
                                           " judged Perfect", " judged Perfect", said,
                                           "Lua: TeachManager: ShowSkillView",
                                           "Lua: TeachDemo: the hero cast the profession skill 9901",
                                           "Lua: TeachManager: FadeIn",
                                           "Lua: TeachManager: the fade camera fadein is up",
                                           "FadeInEffect.Init--------------------------",
                                           "FadeInEffect.OnRenderImage _FadeValue = 0",
                                           "FadeInEffect.OnRenderImage _FadeValue = 0.0", kLeft}),
              "");
    const std::string missingAfterHandOver = RunnerProcess::InOrder(all, {said, "Lua: TeachDemo: beat "});
    EXPECT_FALSE(missingAfterHandOver.empty()) << "a hit judged for the metronome after the hand-over";
    // Each view once; the fade found its shader in the shader bundle.
    for (const char* view : {"ShowMetronomeView", "ShowSkillView", "FadeIn"})
        EXPECT_EQ(Count(std::string("Lua: TeachManager: ") + view), 1u) << view;
    EXPECT_EQ(Count("FadeInEffect.Init--------------------------"), 1u);
    EXPECT_EQ(Count("shader Hidden/FadeIn not found"), 0u);

    // The room went with its teacher and, once the frame ended, its fade camera; the stage is
    // the one from before.
    ASSERT_TRUE(road->Frame(*loop));
    EXPECT_EQ(Client::AIInterface::SpawnMonsterAgent, nullptr);
    EXPECT_EQ(Client::Character::CharacterManager::Instance().GetCharacter(teacher), nullptr);
    EXPECT_EQ(Platform::GameObject::Find("fadein"), nullptr);
    const auto& stage = Client::StageUtility::Instance();
    EXPECT_EQ(stage.CurStage, 1);
    EXPECT_EQ(stage.CurStageDataId, 1);
    EXPECT_EQ(stage.LeftBorder, -5.0f);
    EXPECT_EQ(stage.RightBorder, 25.0f);
    const size_t fades = Count("FadeInEffect.OnRenderImage");
    ASSERT_TRUE(road->Frame(*loop));
    EXPECT_EQ(Count("FadeInEffect.OnRenderImage"), fades) << "the fade stays behind in the tutorial room";
}

}  // namespace

namespace {

TEST(TeachDemoRunnerTest, TheDemoRoadPlaysTheTutorialBetweenTheReviveAndTheBattleRoom) {
    TestSupport::TempDir root;
    auto r = RunnerProcess::RunClient({"--root", root.path(), "--quiet", "--offline"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string text = RunnerProcess::ReadFile(root.path() + "/persistent/log.txt");
    EXPECT_EQ(RunnerProcess::InOrder(RunnerProcess::Lines(text),
                                     {"Lua: ReviveDemo: the hero is back with 600 HP",
                                      "Lua: TeachDemo: entered the tutorial room 9901 (tutorial stage: true)",
                                      "Lua: TeachManager: ShowMetronomeView", " judged Perfect", " judged Perfect",
                                      "Lua: TalkBubble: character ", "Lua: TeachManager: ShowSkillView",
                                      "Lua: TeachDemo: the hero cast the profession skill 9901",
                                      "Lua: TeachManager: FadeIn", "FadeInEffect.Init--------------------------",
                                      kLeft, "Lua: [demo] entered room 101 of stage 1"}),
              "")
        << text;
}

}  // namespace
