// The game's console commands on a live fight and on the engine: results, refusals and effects.
#include <gtest/gtest.h>

#include <cmath>

#include "DebugToolsFixture.h"
#include "app/TimeManager.h"
#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "characters/CharacterModel.h"
#include "skills/BuffProcessor.h"
#include "characters/MonsterManager.h"
#include "combattest/Fighters.h"
#include "encounters/stage/StageUtility.h"
#include "client/GameSetting.h"
#include "client/GameUtility.h"
#include "platform/lua/LuaState.h"
#include "platform/PlayerPrefs.h"
#include "platform/Screen.h"
#include "platform/SystemInfo.h"
#include "platform/scene/Camera.h"
#include "presentation/audio/AudioEngine.h"
#include "presentation/camera/CameraManager.h"
#include "presentation/post/Bloom.h"
#include "platform/sound/SoundEngine.h"
#include "skills/BattleStatistics.h"

namespace DebugTests {
namespace {

using Client::GMCommdList;
using Client::Character::CharacterManager;
using Client::Character::MonsterManager;

// Empty lines in the middle are kept, and a final newline closes the last line without opening
// another. "a\n\nb\n" gives "a", "", "b"; an empty text gives no lines at all.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1) out.push_back(text.substr(start, nl - start));
    if (start < text.size()) out.push_back(text.substr(start));
    return out;
}

// nullopt stands for a refused word. Both ends of the range are tried: 2147483647 parses and one
// more does not, while -2147483648 still does, so the digits cannot simply be read as a positive
// int32 and negated afterwards.
TEST(GMCommdListNumbers, ANumberIsASignAndDigitsWithinInt32) {
    struct Case {
        const char* word;
        std::optional<int32_t> value;
    } cases[] = {{"7", 7}, {"+007", 7}, {"-12", -12}, {"2147483647", 2147483647}, {"-2147483648", INT32_MIN},
                 {"2147483648", std::nullopt}, {"", std::nullopt}, {"+", std::nullopt}, {"-", std::nullopt},
                 {"+-1", std::nullopt}, {"1.5", std::nullopt}, {"1e3", std::nullopt}, {"0x10", std::nullopt},
                 {"12a", std::nullopt}, {"x", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(GMCommdList::ParseNumber(c.word), c.value) << c.word;
}

// Fixture for commands that need a fight: each test starts with a living hero on a bounded stage.
// The base SetUp runs first, because world() is used right after it.
class CommandsOnAFightTest : public DebugToolsTest {
protected:
    void SetUp() override {
        DebugToolsTest::SetUp();
        world().InstallFixture("milestone");
        Client::StageUtility::Instance().SetCurStageDataId(1);
        // Both ends matter to the tests: fixPos puts the hero at -20, and a monster spawned at a
        // hero standing at 30 lands on 20.
        Client::StageUtility::Instance().SetSceneBorder(-20.0f, 20.0f);
        hero = CombatTest::SpawnHero(0.0f, {500.0f, 100.0f, 0.0f, 100.0f});
    }
    // The fixture's own share keeps the object valid after Suicide, when the tests still ask
    // IsDead.
    std::shared_ptr<Client::Character::Character> hero;
};

TEST_F(CommandsOnAFightTest, WudiThenShowStatusListsEndlessHitPointsAndThe31Attributes) {
    EXPECT_EQ(Run("wudi"), "");
    EXPECT_EQ(Run("mmp"), "");
    const auto lines = Lines(Run("showstatus"));
    // One header and 31 attributes. ASSERT stops here on a shorter answer, before the fixed
    // indices below would read past the end.
    ASSERT_EQ(lines.size(), 32u);
    EXPECT_EQ(lines[0], "---character(" + hero->Model->GameObject()->name() + ") attribute list---");
    EXPECT_EQ(lines[1].rfind("Attack = ", 0), 0u);
    // The endless value is held at the attribute's highest finite bound.
    EXPECT_EQ(lines[2], "Hp = 3.402823E+38");
    // This is the largest float, about 3.4028235e38, written with seven significant digits.
    EXPECT_EQ(lines[3], "MaxHp = 3.402823E+38");
    EXPECT_EQ(lines[4], "Mp = 3.402823E+38");
    // These attributes are listed by number instead of by name, and the header at index 0 makes
    // the number equal the line index: lines[23] starts with "23 = ".
    for (int attr = 23; attr <= 29; ++attr) EXPECT_EQ(lines[attr].rfind(std::to_string(attr) + " = ", 0), 0u) << lines[attr];
    EXPECT_EQ(lines[31].rfind("HealingRate = ", 0), 0u);
    // Neighbouring floats near the top of the range lie about 2e31 apart, so taking off 1e30
    // rounds back to the same number. The limit of 1e38 in the check leaves plenty of room.
    hero->characterData.Hp->SetValue(hero->characterData.Hp->Value() - 1e30f);
    EXPECT_GT(hero->characterData.Hp->Value(), 1e38f) << "no hit brings it down";

    // By id: the role's own, a word, an id nobody has.
    EXPECT_EQ(Run("showstatus " + std::to_string(hero->GetID())).substr(0, 13), "---character(");
    // Both refusals below answer with an empty text, so the log tells them apart: a word leaves no
    // "cant find character" entry, while a number that matches nobody is logged with its id.
    log().Clear();
    EXPECT_EQ(Run("showstatus x"), "");
    EXPECT_FALSE(log().Contains("cant find character"));
    EXPECT_EQ(Run("showstatus 99"), "");
    EXPECT_TRUE(log().Contains("cant find character, id(99)"));
}

TEST_F(CommandsOnAFightTest, RoleCommandsMoveKillAndReviveTheHero) {
    EXPECT_EQ(Run("fixPos"), "");
    EXPECT_EQ(hero->GetActorPosition(), Platform::Vector3(-20, 0, 0));
    // On a living hero this must also raise no event: the count of one Character_Revive at the end
    // of this part would otherwise be two.
    EXPECT_EQ(Run("Revive"), "");
    EXPECT_FALSE(hero->IsDead()) << "alive: nothing to revive";
    EXPECT_EQ(Run("Suicide"), "");
    EXPECT_TRUE(hero->IsDead());
    // Eight steps of 0.25 let two seconds of fight pass between the death and Revive. The result
    // is then read one step after the command, not straight after it.
    for (int i = 0; i < 8; ++i) world().Step(0.25f);
    EXPECT_EQ(Run("Revive"), "");
    world().Step(0.25f);
    EXPECT_FALSE(hero->IsDead());
    EXPECT_EQ(world().Count(Client::EventType::Character_Revive), 1u);

    // Two kinds of refusal: a wrong number of arguments is answered with a text, but a word in
    // place of either number leaves Run as an exception.
    EXPECT_EQ(Run("addbuff 3002"), "AddBuff params must be 2!");
    EXPECT_ANY_THROW(Run("addbuff x 1"));
    EXPECT_ANY_THROW(Run("addbuff 3002 soon"));
    // The buff is absent beforehand, so finding it two lines later is the work of the command in
    // between.
    EXPECT_FALSE(hero->GetBuffProcessor()->HasBuff(3001));
    EXPECT_EQ(Run("addbuff 3001 2.5"), "");
    EXPECT_TRUE(hero->GetBuffProcessor()->HasBuff(3001));
}

TEST_F(CommandsOnAFightTest, MonstersAreSpawnedAtTheRoleListedAndKilled) {
    hero->SetPosition(Platform::Vector3(30, 0, 0));
    // A word spawns nothing and says nothing. The size of 1 after both commands shows that only
    // the numeric id produced a monster.
    EXPECT_EQ(Run("SpawnMonster x"), "");
    EXPECT_EQ(Run("SpawnMonster 2001"), "");
    const auto& monsters = MonsterManager::Instance().GetAllInstanceMonster();
    ASSERT_EQ(monsters.size(), 1u);
    EXPECT_FLOAT_EQ(monsters.front()->GetActorPosition().x, 20.0f) << "clamped to the stage's border";
    const auto listed = Lines(Run("allcharacterinfo"));
    // The header, the hero and the one monster; the hero comes before the monster.
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0], "---character list---");
    EXPECT_EQ(listed[1], "name:" + hero->Model->GameObject()->name() + ", id:" + std::to_string(hero->GetID()));
    EXPECT_EQ(Run("KillAllMonster"), "");
    // The killed monster may already have left the list or still be in it, so either outcome
    // passes. The empty check has to come first, because front() on an empty list is undefined.
    EXPECT_TRUE(monsters.empty() || monsters.front()->Character->IsDead());
    EXPECT_FALSE(hero->IsDead());

    // Offline the request is dropped, and the monsters die all the same.
    auto next = MonsterManager::Instance().SpawnMonster(2001, {2.0f, 0.0f, 0.0f}, 7, -1, false);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(Run("passstage"), "");
    EXPECT_TRUE(next->Character->IsDead());
    EXPECT_FALSE(hero->IsDead());
}

// No fight is set up here; the answers alone are checked. Note the numbering: AddItem counts its
// arguments from 1 and AddItems from 0, so a word in first place is index 1 for one and index 0
// for the other.
TEST_F(DebugToolsTest, ServerRequestsRefuseMissingAndNonNumericArguments) {
    // The AddItems rows walk the edges of an inclusive id range. 1 to 1000 is exactly 1000 ids and
    // passes, 1 to 1001 is refused, and 5 to 3 is accepted. The full int32 span holds 2^32 ids, a
    // count that does not fit in 32 bits, and a range at 2147483647 has to end without stepping
    // past the largest int32.
    struct Case {
        const char* line;
        // The whole answer. An empty one does not prove that something was requested: "enterroom
        // x" gives it just as "enterroom" does.
        const char* result;
    } cases[] = {
        {"AddItem", "AddItem params must be in pairs!  (id and number)"},
        {"AddItem 1001", "params not number index = 2"},
        {"AddItem x 5", "params not number index = 1"},
        {"AddItem 1001 5 7", "params not number index = 4"},
        {"AddItem 1001 5 7 8", "params not number index = 4"},  // a line keeps four words
        {"AddItem 1001 5", ""},
        {"AddItems 3", "AddItem params must be in pairs!  (id and number)"},
        {"AddItems 3 5 7", "AddItem params must be in pairs!  (id and number)"},
        {"AddItems x 5", "params not number index = 0"},
        {"AddItems 3 x", "params not number index = 1"},
        {"AddItems 5 3", ""},
        {"AddItems 1 1000", ""},
        {"AddItems 1 1001", "AddItems range too long: at most 1000 ids"},
        {"AddItems -2147483648 2147483647", "AddItems range too long: at most 1000 ids"},
        {"AddItems 2147483647 2147483647", ""},
        {"AddGold", "AddGold params must be in pairs!  (id and number) "},
        {"AddDiamond", "AddDiamond params must be in pairs!  (id and number) "},
        {"AddPaiPaiEnergy", "AddPaiPaiEnergy params must be in pairs!  (number) "},
        {"AddGold lots", "param not number"},
        {"AddDiamond 1.5", "param not number"},
        {"AddPaiPaiEnergy x", "param not number"},
        {"AddGold +007", ""},
        {"enterroom", ""},
        {"enterroom x", ""},
        {"unlockFeature 3", ""},
        {"unlockHero 99999999999", ""},
        {"passstage", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Run(c.line), c.result) << c.line;
}

// With both counts at zero the rate is 0/0, which is reported as NaN instead of being replaced by
// 0. Afterwards 1 of 3 gives 0.3333333, seven significant digits.
TEST_F(DebugToolsTest, TheHitRateIsNaNBeforeAnyHit) {
    EXPECT_EQ(Run("pDamageRate"), "prefect:0,total:0,rate:NaN");
    Client::BattleStatistics::Instance().SetTotalDamageCount(3);
    Client::BattleStatistics::Instance().SetPerfectHitDamageCount(1);
    EXPECT_EQ(Run("pDamageRate"), "prefect:1,total:3,rate:0.3333333");
}

// The speed is the tempo divided by 120: 240 gives 2, 60 gives 0.5 and 1920 gives 16. Zero and
// negative tempos count as 1, hence 1/120.
TEST_F(DebugToolsTest, ChangeBpmSetsTheGameSpeedFromTheTempo) {
    auto speed = [] { return Client::TimeManager::Instance().GlobalTimeScale(); };
    struct Case {
        const char* line;
        // The speed after the line has run. A refused line keeps the previous speed, so the order
        // of the rows matters: "changeBpm x" expects the 0.5 left by 60, and the rows after 1920
        // expect its 16.
        float speed;
    } cases[] = {{"changeBpm 240", 2.0f}, {"changeBpm 0", 1.0f / 120}, {"changeBpm -5", 1.0f / 120},
                 {"changeBpm 60", 0.5f},  {"changeBpm x", 0.5f},       {"changeBpm", 0.5f},
                 // The top speed is 16 times the normal one; more is refused like a word.
                 {"changeBpm 1920", 16.0f}, {"changeBpm 1921", 16.0f}, {"changeBpm 2147483647", 16.0f},
                 {"changeBpm 99999999999", 16.0f}, {"changeBpm 1e30", 16.0f}};
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.line), "");
        EXPECT_FLOAT_EQ(speed(), c.speed) << c.line;
    }
}

// The answer shows the kind and value of the resulting token. A bare name has no variable to stand
// for, so it yields a None token with no value, and the reason goes to the log.
TEST_F(DebugToolsTest, EvalAnswersTheTokenAndNamesAreRefused) {
    EXPECT_EQ(Run("eval 1+2"), "<Number, 3>");
    EXPECT_EQ(Run("eval"), "");
    log().Clear();
    EXPECT_EQ(Run("eval hp"), "<None, >");
    EXPECT_TRUE(log().Contains("DefaultVisitor：无法解析的外部变量，变量表为空 <Parameter, hp>"));
}

TEST_F(DebugToolsTest, ThrowExceptionLeavesWithoutAResultLine) {
    try {
        // Called on the console directly, with a try block around it, so that the message of the
        // exception can be checked as well as its type.
        VantorEngine::GMCmdConsole::Instance().ExecuteCommandText("throwException");
        ADD_FAILURE() << "no failure";
    } catch (const Platform::Exception& e) {
        EXPECT_EQ(e.Message(), "cause by gm cmd.");
    }
    // The exception leaves before a result line for the command is written to the log.
    EXPECT_FALSE(log().Contains("Execute command 'throwException'"));
}

// The guards differ: reload with a module name reports the lack of a Lua state, toggleScene
// reports the lack of a scene table, and the other two lines answer with nothing.
TEST_F(DebugToolsTest, ScriptCommandsWithoutALuaStateCallNothing) {
    EXPECT_EQ(Run("reload"), "");
    EXPECT_EQ(Run("reload Common.Foo"), "reload : no Lua state");
    EXPECT_EQ(Run("toggleScene"), "GameUtility.scene == null");
    EXPECT_EQ(Run("toggleLogLuaGC"), "");
}

TEST_F(DebugToolsTest, ToggleSceneCallsTheScriptsSceneTableAsAMethod) {
    Platform::Lua::LuaState lua;
    lua.DoString(R"(
        DemoScene = { calls = 0 }
        function DemoScene.toggleSceneGameObject(self) self.calls = self.calls + (self == DemoScene and 1 or 100) end
    )");
    // The script function adds 1 when it receives DemoScene itself as self and 100 for another
    // value, so a total of 2 after two commands proves both the number of calls and the argument
    // passed.
    Client::GameUtility::SetCurScene(lua.GetTable("DemoScene"));
    EXPECT_EQ(Run("toggleScene"), "");
    EXPECT_EQ(Run("toggleScene"), "");
    EXPECT_EQ(lua.DoString<int>("return DemoScene.calls"), 2);
    // The scene table is held statically and belongs to the local Lua state, so it is replaced
    // with an empty one before that state is destroyed.
    Client::GameUtility::SetCurScene(Platform::Lua::LuaTable());
}

TEST_F(DebugToolsTest, DisplayCommandsSetTheEngineAndAnswerWithTheNewValues) {
    EXPECT_EQ(Run("vsync 2"), "QualitySettings.vSyncCount = 2");
    EXPECT_EQ(Platform::QualitySettings::vSyncCount(), 2);
    EXPECT_EQ(Run("vsync x"), "");
    EXPECT_EQ(Run("tframe 45"), "Application.targetFrameRate = 45");
    EXPECT_EQ(Platform::Application::targetFrameRate(), 45);
    EXPECT_EQ(Run("tframe"), "");
    // Read before the command, since the expected answer is the opposite of whatever the setting
    // was.
    const bool msaa = Client::GameSetting::Instance().AntiAliasing();
    EXPECT_EQ(Run("toggleMSAA"), std::string("MSAA : ") + (msaa ? "False" : "True") + " ");
    // Toggled twice, so that graphics are enabled again for the rest of the test.
    EXPECT_EQ(Run("toggleGfx"), "Gfx Enable = False");
    EXPECT_EQ(Run("toggleGfx"), "Gfx Enable = True");

    // This 16:9 size is what the setResolution answers further down are scaled from.
    Platform::Screen::SetSize(1920, 1080);
    Platform::Screen::SetResolutions({{1280, 720, 60}, {1920, 1080, 60}});
    log().Clear();
    EXPECT_EQ(Run("showResolution"), "support : \n1280x720 : 60\n1920x1080 : 60\n");
    EXPECT_TRUE(log().Contains("cur resolution : 1920 , 1080"));

    // The screen the settings scale from is captured at their start (which fails here, without a device config).
    EXPECT_ANY_THROW(Client::GameSetting::Instance().InitSettings());
    EXPECT_EQ(Run("setResolution"), "");
    log().Clear();
    // A word is logged as an error but still sets a height of 540, and the width follows the
    // screen's shape: 540 * 1920 / 1080 = 960. In the same way 720 gives 1280.
    EXPECT_EQ(Run("setResolution x"), "cur resolution : 960 , 540");
    EXPECT_TRUE(log().Contains("[[[ERROR]]]arg0 : x"));
    EXPECT_EQ(Run("setResolution 720"), "cur resolution : 1280 , 720");

    EXPECT_EQ(Run("setQuality 7"), "cur quality : 7 ");
    EXPECT_EQ(static_cast<int>(Client::GameSetting::Instance().CurrentQuality), 7);
    EXPECT_EQ(Platform::PlayerPrefs::GetInt("GameSetting_UseCustomSettings", 0), 1);
    // A word does not keep the 7 set before it; the quality becomes Low.
    EXPECT_EQ(Run("setQuality high"), "cur quality : Low ");
}

// The checks come in a fixed order: camera, then effect, then arguments. That is why a bare
// "bloomRadius" is tried only once the effect exists.
TEST_F(DebugToolsTest, BloomAndGradingNeedTheMainCameraAndTheirEffect) {
    EXPECT_EQ(Run("bloomRadius 3"), "camera == null . ");
    EXPECT_EQ(Run("tcolorgrading"), "camera == null . ");
    VantorEngine::CameraManager::ResetForTests();
    auto* cameraObject = Platform::GameObject::Create("Main Camera");
    // The camera is marked as the main one before Init runs, so that the manager can find it
    // there.
    cameraObject->AddComponent<Platform::Camera>()->isMainCamera = true;
    VantorEngine::CameraManager::Instance().Init();
    EXPECT_EQ(Run("bloomRadius 3"), "bloom == null . ");
    EXPECT_EQ(Run("tcolorgrading"), "TonemappingColorGrading == null . ");
    auto* bloom = cameraObject->AddComponent<VantorEngine::ArtEffect::Bloom>();
    EXPECT_EQ(Run("bloomRadius"), "args.Length < 1 .");
    const float before = bloom->radius();
    EXPECT_EQ(Run("bloomRadius wide"), "");
    EXPECT_EQ(bloom->radius(), before);
    EXPECT_EQ(Run("bloomRadius 5"), "bloom.radius =  5");
    EXPECT_EQ(bloom->radius(), 5.0f);
    // Drops the manager's hold on this test's camera, so that a later test does not start with it.
    VantorEngine::CameraManager::ResetForTests();
}

TEST_F(DebugToolsTest, ToggleMusicMuteAlternatesItsOwnPosts) {
    auto& sound = Platform::Sound::HeadlessSoundEngine::Instance();
    VantorEngine::AudioEngine::ResetForTests();
    VantorEngine::AudioEngine::Init();
    // Forgets what Init sent to the engine, leaving just the posts of the three commands.
    sound.ClearCalls();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Run("toggleMusicMute"), "");
    std::vector<std::string> posts;
    // "PostEvent " is 10 characters long, so this takes the word from index 10 up to the next
    // space: "name=MusicMute" without whatever follows it.
    for (std::string c : sound.CallsStartingWith("PostEvent ")) posts.push_back(c.substr(10, c.find(' ', 10) - 10));
    EXPECT_EQ(posts, (std::vector<std::string>{"name=MusicMute", "name=MusicUnMute", "name=MusicMute"}));
    VantorEngine::AudioEngine::ResetForTests();
}

TEST_F(DebugToolsTest, TheDeviceReportHasItsFortyTwoParts) {
    Platform::SystemInfo::Values v;
    v.deviceName = "bench";
    v.deviceModel = "Model X";
    v.processorCount = 8;
    v.systemMemorySize = 4096;
    Platform::SystemInfo::Set(v);
    Platform::Screen::SetSize(1280, 720);
    Platform::Screen::SetDpi(320.5f);
    const std::string report = Run("deviceInfo");
    const auto lines = Lines(report);
    ASSERT_EQ(lines.size(), 43u) << report;  // the closing part is two empty lines
    EXPECT_EQ(lines[0], "======Device Info=====");
    EXPECT_EQ(lines[1], "deviceType=Desktop");
    EXPECT_EQ(lines[2], "Screen.width=1280");
    EXPECT_EQ(lines[4], "Screen.dpi=320.5");
    EXPECT_EQ(lines[5], "deviceName=bench");
    EXPECT_EQ(lines[8], "processorCount=8");
    EXPECT_EQ(lines[11], "systemMemorySize=4096");
    EXPECT_EQ(lines[14], "graphicsDeviceType=Null");
    EXPECT_EQ(lines[20], "supportsImageEffects=True");
    EXPECT_EQ(lines[21], "=====================");
    EXPECT_EQ(lines[22], "npotSupport=None");
    EXPECT_EQ(lines[30], "supportsAudio=True");
    EXPECT_EQ(lines[40], "supportsVibration=False");
    // The first newline ends the supportsVibration line, and the other two are the empty lines of
    // the closing part.
    EXPECT_EQ(report.substr(report.size() - 3), "\n\n\n");
}

}  // namespace
}  // namespace DebugTests
