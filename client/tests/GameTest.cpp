/*
 * Takes the game application through its whole life, from init through tick and late tick to
 * release, and compares what ran with the step lists that Game publishes. The step observer is the
 * main probe: it receives a sequence name and a step name, and a test either records them in
 * trace_ or throws from the observer to make one chosen step fail. Tests about frames, handover or
 * quitting drive a frame loop, while the others call the Game singleton directly. Game, Lua and
 * the sound engine are shared by the whole process, so the fixture resets them before and after
 * each test.
 */
#include "client/Game.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/EventManager.h"
#include "app/TimeManager.h"
#include "app/lua/LuaManager.h"
#include "debug/SignGestureManager.h"
#include "engine/VantorMain.h"
#include "client/EntryHooks.h"
#include "client/GameMain.h"
#include "client/Main.h"
#include "platform/Application.h"
#include "client/GameScene.h"
#include "platform/EngineLoop.h"
#include "platform/Exception.h"
#include "platform/HostBridge.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/sound/SoundEngine.h"
#include "presentation/audio/AudioEngine.h"
#include "presentation/camera/CameraManager.h"
#include "staticdata/ConfigManager.h"
#include "GameTestSupport.h"
#include "LauncherRoad.h"
#include "presentation/post/InverseColor.h"
#include "testsupport/EngineTest.h"

namespace {

using Client::Game;
using VantorEngine::AudioEngine;

// Keeps order and duplicates, so comparing the result with a trace also catches a step that ran
// twice or out of turn.
std::vector<std::string> Names(const std::vector<Game::Step>& steps) {
    std::vector<std::string> out;
    for (const auto& s : steps) out.push_back(s.name);
    return out;
}

// Holds what one test starts. googletest builds a new fixture for each test, so trace_ begins
// empty, while the singletons it watches keep their state until ResetGame.
class GameTest : public TestSupport::EngineTest {
protected:
    // The base goes first because the reset already works with the engine: it sets the content
    // paths and copies the sound banks below the base path.
    void SetUp() override {
        EngineTest::SetUp();
        ResetGame();
    }
    void TearDown() override {
        // The loop goes before the road, because the road's destructor takes away the window
        // watcher and the host that objects in the loop may still use. The reset comes last, when
        // no loop is left to run against cleared singletons.
        loop_.reset();
        road_.reset();
        ResetGame();
        EngineTest::TearDown();
    }
    void ResetGame() { GameTestSupport::ResetGameState(); }
    // Main, the launcher and the game through the frame loop, with every step recorded.
    // The launcher's whole road first: unpack, downloads from nginx, then the game.
    // `observer` replaces the recording of every step.
    void StartThroughMain(std::function<void(const char*, const char*)> observer = {}) {
        // The road comes before Main: its constructor installs the built-in resources with the
        // server address, sets the host and hooks the window watcher.
        road_ = std::make_unique<LauncherRoad::Road>();
        // An empty std::function tests false, so a call without an argument gets the recorder. It
        // appends, so a second pass of a sequence lengthens the same list.
        if (!observer) observer = [this](const char* seq, const char* step) { trace_[seq].push_back(step); };
        // Set before the loop runs, because the game's init happens inside one of the frames of
        // RunToGame and its steps would otherwise go unrecorded.
        Game::Instance().SetStepObserver(std::move(observer));
        loop_ = std::make_unique<Platform::EngineLoop>();
        loop_->Create<Client::Main>("Main");
        // ASSERT macros return from the function they stand in, which must therefore be void.
        // RunToGame gives up after 300 frames by default.
        ASSERT_TRUE(road_->RunToGame(*loop_)) << "the launcher never handed over";
    }
    std::unique_ptr<LauncherRoad::Road> road_;
    std::unique_ptr<Platform::EngineLoop> loop_;
    // Declared last, so it would be destroyed first. The recorder writes to it through this, so
    // TearDown drops the loop explicitly while the map is still alive.
    std::map<std::string, std::vector<std::string>> trace_;
};

// Other tests compare traces with the lists themselves, so a reordered list would pass there. The
// names are spelled out here to catch that, and a deliberate change of order has to be made here
// too.
TEST_F(GameTest, SequencesFollowTheGameOrder) {
    EXPECT_EQ(Names(Game::InitSteps()),
              (std::vector<std::string>{
                  "TimeManager.Reset", "CameraManager.Init", "AudioEngine.Init", "UIPlaySound.Subscribe",
                  "RecyclableManager.Init", "ResourceManager.Init", "TargetTextureManager.Init", "GfxManager.Init",
                  "ScreenEffectManager.Init", "TreeAgentManager.Init", "QTEManager.Init", "DropLocalConfig.Create",
                  "NpcManager.Init", "InteractionManager.Init", "IndicationManager.Init", "SettlementManager.Init",
                  "TeachManager.Init", "NetManager.Init", "LuaManager.Init", "MainLight", "GameSetting.InitSettings",
                  "CameraSetting.AdjustCameraRect", "Inited", "GestureA", "CrashReporter", "DeviceIdLine", "GestureB"}));
    // NetManager has three places in a tick: it receives and ticks before the Lua and gameplay
    // steps and sends after them all.
    EXPECT_EQ(Names(Game::TickSteps()),
              (std::vector<std::string>{
                  "TimeManager.Update", "NetManager.TickRecv", "NetManager.Tick", "LuaManager.Tick", "GfxManager.Tick",
                  "CharacterManager.Tick", "SubCasterManager.Tick", "BuffDummyActorManager.Tick",
                  "ScreenEffectManager.Tick", "DropManager.Tick", "CommodityManager.Tick", "NpcManager.Tick",
                  "TransferManager.Tick", "InteractionManager.Tick", "IndicationManager.Tick", "TreeAgentManager.Tick",
                  "NetManager.TickSend"}));
    EXPECT_EQ(Names(Game::LateTickSteps()),
              (std::vector<std::string>{"LuaManager.LateTick", "CameraManager.LateTick", "AudioListener",
                                        "AudioEngine.LateUpdate"}));
    // This is not InitSteps reversed: InteractionManager still comes before IndicationManager, and
    // TreeAgentManager before QTEManager, as at init. The order therefore needs its own list.
    EXPECT_EQ(Names(Game::ReleaseSteps()),
              (std::vector<std::string>{
                  "LuaManager.Dispose", "NetManager.Release", "TreeAgentManager.Release", "QTEManager.Release",
                  "InteractionManager.Release", "IndicationManager.Release", "NpcManager.Release",
                  "DropLocalConfig.Save", "SettlementManager.Release", "TeachManager.Release",
                  "ScreenEffectManager.Release", "GfxManager.Release", "TargetTextureManager.Release",
                  "ResourceManager.Dispose", "RecyclableManager.Release", "UIPlaySound.Unsubscribe",
                  "AudioEngine.Release", "DestroyMainLight"}));
}

TEST_F(GameTest, MainRunsTheLauncherThenEverySequenceInOrder) {
    StartThroughMain();
    EXPECT_EQ(Client::Main::_Application, &Game::Instance());
    // Indexing the map with a sequence that never ran creates an empty list, so a missing sequence
    // fails the comparison instead of crashing.
    EXPECT_EQ(trace_["Init"], Names(Game::InitSteps()));
    EXPECT_EQ(Game::Instance().StartFailure(), "") << "a start that ran through reports nothing";
    // Compared before the next RunFrame, which would append a second late pass. Exactly one pass
    // here means that the handover frame still ran its late part with the game as the application.
    EXPECT_EQ(trace_["LateTick"], Names(Game::LateTickSteps())) << "the switch happened inside the frame step";
    EXPECT_TRUE(trace_["Tick"].empty()) << "the game ticks from the next frame";
    loop_->RunFrame();
    EXPECT_EQ(trace_["Tick"], Names(Game::TickSteps()));
    Platform::GameObject* ui = Platform::GameObject::Find("UICamera");
    ASSERT_NE(ui, nullptr);
    auto* inverse = ui->GetComponent<VantorEngine::ArtEffect::InverseColor>();
    ASSERT_NE(inverse, nullptr) << "the interface camera carries the colour inversion";
    // The component must be there from the start but switched off, so the picture is not inverted
    // by default.
    EXPECT_FALSE(inverse->enabled());
    loop_->Shutdown();
    EXPECT_EQ(trace_["Release"], Names(Game::ReleaseSteps()));
    EXPECT_TRUE(log().Contains("Android SDK Device Id : "));
    // The leading bracket belongs to the end of the log stamp, so the search fails if the note is
    // written without one.
    EXPECT_TRUE(log().Contains("] [CrashReporter] no application id set; reporting stays off"))
        << "the reporter's note is stamped like every line";
    EXPECT_TRUE(log().Contains("LuaMain.Init: demo scripts are running")) << "the demo pack ran";
    EXPECT_TRUE(log().Contains("LuaMain.Init: camera rig on Main Camera")) << "the rig holds the scene's main camera";
}

TEST_F(GameTest, MainLightIsFoundOrMadeAndGoesAtRelease) {
    Game& game = Game::Instance();
    game.Init();
    ASSERT_NE(game.MainLight(), nullptr);
    Platform::GameObject* made = game.MainLight()->gameObject();
    EXPECT_EQ(made->name(), "New Game Object");
    // The handle is taken before Release because the raw pointer dangles once the object is
    // destroyed; the handle then reads as null.
    Platform::Handle<Platform::GameObject> held(made);
    game.Release();
    EXPECT_EQ(game.MainLight(), nullptr);
    EXPECT_EQ(held.get(), nullptr) << "destroyed at once";

    ResetGame();
    // Created before Init and without a light component, so this half covers finding an object by
    // name, where the first half covered making one.
    auto* named = Platform::GameObject::Create("Directional Light");
    Game::Instance().Init();
    ASSERT_NE(Game::Instance().MainLight(), nullptr);
    EXPECT_EQ(Game::Instance().MainLight()->gameObject(), named) << "a light is added to the named object";
}

TEST_F(GameTest, ResetMainLightPutsBackTheConfiguredDefaultLight) {
    Game& game = Game::Instance();
    game.ResetMainLight();  // no main light yet: nothing
    game.Init();
    Platform::Light* light = game.MainLight();
    ASSERT_NE(light, nullptr);
    // 9 is far from the configured 1.1, so the checks below can pass only if the reset really
    // wrote the light.
    light->intensity = 9;
    game.ResetMainLight();  // the demo content's game config
    EXPECT_FLOAT_EQ(light->intensity, 1.1f);
    EXPECT_FLOAT_EQ(light->color.g, 0.95f);
    // The angles are compared with a tolerance of 0.001, and y is expected as 330, not as the
    // equivalent -30.
    const Platform::Vector3 angles = light->transform()->eulerAngles();
    EXPECT_NEAR(angles.x, 50, 1e-3);
    EXPECT_NEAR(angles.y, 330, 1e-3);

    // A game config without default light data changes nothing.
    StaticData::ConfigManager::Instance().ResetForTests();
    // The reset has dropped the demo config, and this one carries no light data. The intensity set
    // to 9 must now survive the same call that brought it to 1.1 before.
    auto bare = std::make_shared<StaticData::GameConfig>();
    ASSERT_TRUE(StaticData::ConfigManager::Instance().Add(bare));
    light->intensity = 9;
    game.ResetMainLight();
    EXPECT_FLOAT_EQ(light->intensity, 9);
}

TEST_F(GameTest, GestureBShowsTheDeviceIdInTheScriptsMessageBox) {
    Game::Instance().Init();
    auto& lua = Client::LuaManager::Instance();
    // Marking Common.Global as loaded makes a later require of it return at once, so the real
    // module cannot run and replace this stub. The stub joins its arguments with bars, which lets
    // one string check text, action and button together.
    lua.DoString(
        "shown = {}\n"
        "package.loaded['Common.Global'] = true\n"
        "function glb_MessageBox(text, action, button)\n"
        "  shown[#shown + 1] = text .. '|' .. tostring(action) .. '|' .. button end\n");
    const VantorEngine::SignGesture* gestureB = nullptr;
    auto& gestures = VantorEngine::SignGestureManager::Instance();
    for (size_t i = 0; i < gestures.count(); ++i) {
        // Twelve strokes (eleven corners) at right angles.
        if (gestures.at(i).hitCount == 11 && gestures.at(i).turnAngle == 90) gestureB = &gestures.at(i);
    }
    ASSERT_NE(gestureB, nullptr);
    // Three calls follow but only two boxes are expected: the counter-clockwise one shows nothing,
    // the one without a host shows the text null, and the one after the fake host is set shows
    // dev-1.
    gestureB->callbackFunc(false);  // counter-clockwise: nothing
    gestureB->callbackFunc(true);   // no host: an empty id
    auto host = std::make_shared<Platform::FakeHost>();
    host->Answer("getDeviceId", std::string("dev-1"));
    Platform::HostBridge::SetActivity(host);
    gestureB->callbackFunc(true);
    EXPECT_EQ(lua.State()->DoString<int>("return #shown"), 2);
    EXPECT_EQ(lua.State()->DoString<std::string>("return shown[1]"), "null|nil|OK");
    EXPECT_EQ(lua.State()->DoString<std::string>("return shown[2]"), "dev-1|nil|OK");
}

// The sound engine's posts as "name object", in order.
std::vector<std::string> SoundPosts() {
    std::vector<std::string> posts;
    for (std::string call : Platform::Sound::HeadlessSoundEngine::Instance().CallsStartingWith("PostEvent ")) {
        // Cuts off the result the engine appends: "PostEvent name=Play_UI_Click object=7 -> 3"
        // ends up as "name=Play_UI_Click object=7". A call without an arrow stays whole, since
        // find then returns npos.
        call = call.substr(0, call.find(" -> "));
        posts.push_back(call.substr(std::string("PostEvent ").size()));
    }
    return posts;
}

// Starts with a space so that it can be appended directly to a "name=..." text and match the form
// SoundPosts returns.
std::string On(const Platform::GameObject* go) {
    return " object=" + std::to_string(AudioEngine::SoundObjectId(go));
}

TEST_F(GameTest, OwnPausePostsTheSoundEventsOnlyOnChange) {
    Game& game = Game::Instance();
    game.Init();
    auto& sound = Platform::Sound::HeadlessSoundEngine::Instance();
    const std::string root = On(AudioEngine::AudioObject());
    // Drops whatever Init posted, so the comparisons below can name the complete list of posts.
    sound.ClearCalls();
    // The game starts unpaused, so this is no change and must post nothing.
    game.OnPause(false);
    EXPECT_TRUE(SoundPosts().empty());
    game.OnPause(true);
    game.OnPause(true);
    EXPECT_EQ(SoundPosts(), (std::vector<std::string>{"name=PauseAllExceptUI" + root}));
    // Two pause calls but one render: the repeated call stops before it reaches the sound engine.
    EXPECT_EQ(sound.RenderCount(), 1);
    EXPECT_EQ(Platform::Time::timeScale(), 0.0f);
    game.OnPause(false);
    EXPECT_EQ(SoundPosts(), (std::vector<std::string>{"name=PauseAllExceptUI" + root, "name=ResumeAllExceptUI" + root}));
    EXPECT_TRUE(game.IsPause() == false);
}

TEST_F(GameTest, FocusAndApplicationPauseSuspendAndWakeTheSoundEngine) {
    Game& game = Game::Instance();
    game.Init();
    auto& sound = Platform::Sound::HeadlessSoundEngine::Instance();
    // Focus and application pause are tried one after the other, each from the awake state, so
    // each must suspend and wake the engine by itself.
    game.OnApplicationFocus(false);
    EXPECT_TRUE(sound.Suspended());
    game.OnApplicationFocus(true);
    EXPECT_FALSE(sound.Suspended());
    game.OnApplicationPause(true);
    EXPECT_TRUE(sound.Suspended());
    game.OnApplicationPause(false);
    EXPECT_FALSE(sound.Suspended());
    // One render for each of the four changes, the two suspends as well as the two wake-ups.
    EXPECT_EQ(sound.RenderCount(), 4);
}

TEST_F(GameTest, TheDemoMusicStartsAndScriptsReachTheSoundEngine) {
    StartThroughMain();
    auto& sound = Platform::Sound::HeadlessSoundEngine::Instance();
    const auto music = AudioEngine::SoundObjectId(AudioEngine::BGMObject());
    // An ASSERT, because the next lines index the first entry.
    ASSERT_EQ(sound.PlayingEvents().size(), 1u);
    EXPECT_EQ(sound.PlayingEvents()[0].event, "Play_BGM_Demo");
    EXPECT_EQ(sound.PlayingEvents()[0].object, music);
    // The variable is a Lua global on purpose: a local would be gone when the next chunk reads it.
    Client::LuaManager::Instance().State()->DoString("played = VantorEngine.AudioEngine.PostEvent2Audio('Play_UI_Click')");
    EXPECT_TRUE(Client::LuaManager::Instance().State()->DoString<bool>("return played"));
    // Only the last post is compared, since the music's own post is already in the list. The click
    // goes to the general audio object, not to the music object.
    EXPECT_EQ(SoundPosts().back(), "name=Play_UI_Click" + On(AudioEngine::AudioObject()));
}

TEST_F(GameTest, ListenerIsTheRigAndSitsWhereTheCameraLooks) {
    // This test starts without Main, so it makes the scene's camera itself, before Init sets up
    // the rig.
    Client::GameScene::EnsureMainCamera();
    Game& game = Game::Instance();
    game.Init();
    auto& rig = *VantorEngine::CameraManager::Instance().MainCamera;
    ASSERT_NE(rig.GetCamera(), nullptr);
    auto& sound = Platform::Sound::HeadlessSoundEngine::Instance();
    const auto listener = AudioEngine::SoundObjectId(rig.GameObject());
    EXPECT_EQ(sound.DefaultListeners(), std::vector<Platform::Sound::GameObjectId>{listener});
    // At the origin with no rotation the rig looks along +z, so a follow distance of 10 puts the
    // point it looks at, and the listener, at (0, 0, 10).
    rig.SetPosition({0, 0, 0});
    rig.SetRotation(Platform::Quaternion::identity());
    rig.FollowDistance = 10;
    game.LateTick(0.02f);
    ASSERT_TRUE(sound.PoseOf(listener));
    EXPECT_EQ(sound.PoseOf(listener)->position, Platform::Vector3(0, 0, 10));
    game.LateTick(0.02f);
    EXPECT_EQ(sound.CallsStartingWith("SetPosition").size(), 1u) << "an unchanged pose does not move the listener";
}

TEST_F(GameTest, AFailingInitStepLeavesTheGameSilent) {
    // Replaces the recorder, so trace_ stays empty in this test. RunToGame still succeeds, because
    // it checks only that the game has become the application, not that its init finished.
    StartThroughMain([](const char*, const char* step) {
        if (std::string(step) == "NetManager.Init") throw Platform::InvalidOperationException("no network");
    });
    EXPECT_FALSE(Game::Instance().IsInited());
    auto errors = log().Messages(Platform::LogType::Error);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("[Game.Init] step NetManager.Init failed"), std::string::npos);
    EXPECT_NE(errors[1].find("no network"), std::string::npos);
    // The start-up report keeps the step and the reason for whoever runs the game.
    EXPECT_EQ(Game::Instance().StartFailure(), "step NetManager.Init failed: no network");
    int ticks = 0;
    // The throwing observer has done its work; this one only counts ticks. Two frames are run to
    // show that the game stays silent, not just late.
    Game::Instance().SetStepObserver([&](const char* seq, const char*) { ticks += std::string(seq) == "Tick"; });
    loop_->RunFrame();
    loop_->RunFrame();
    EXPECT_EQ(ticks, 0);
}

TEST_F(GameTest, AFailingTickStepKeepsToTheGuardsTwoLinesAndSkipsTheRestOfThatFrame) {
    StartThroughMain();
    std::vector<std::string> ticked;
    bool fail = true;
    Game::Instance().SetStepObserver([&](const char* seq, const char* step) {
        // Late tick steps of the same frame are skipped here. The observer also stays installed
        // after the test body ends, and returning first keeps it off the captured locals when
        // another sequence runs.
        if (std::string(seq) != "Tick") return;
        ticked.push_back(step);
        if (fail && std::string(step) == "LuaManager.Tick") throw Platform::InvalidOperationException("tick failed");
    });
    // Removes the start's lines, so the count of two errors covers this one frame.
    log().Clear();
    loop_->RunFrame();
    auto errors = log().Messages(Platform::LogType::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("[[[ERROR]]]tick failed"), std::string::npos);
    EXPECT_EQ(ticked.back(), "LuaManager.Tick") << "network send and the rest are skipped this frame";
    // The same observer now lets the step pass. Unlike a failed init, a failed tick costs only its
    // own frame: the next one runs the full list again.
    fail = false;
    ticked.clear();
    loop_->RunFrame();
    EXPECT_EQ(ticked, Names(Game::TickSteps()));
}

// Counts lines, not occurrences: each comparison adds 0 or 1, so a line holding the text twice
// counts once.
size_t CountContaining(const std::vector<std::string>& lines, const std::string& text) {
    size_t n = 0;
    for (const auto& l : lines) n += l.find(text) != std::string::npos;
    return n;
}

TEST_F(GameTest, AFailingReleaseStepIsLoggedOnceAndEveryLaterStepStillRuns) {
    StartThroughMain();
    Game::Instance().SetStepObserver([this](const char* seq, const char* step) {
        // Recorded before the throw, so the failing step is in the trace too and the full list can
        // be expected.
        trace_[seq].push_back(step);
        if (std::string(step) == "TreeAgentManager.Release") throw Platform::InvalidOperationException("tree release failed");
    });
    log().Clear();
    loop_->Shutdown();  // quit, then destroy: the quit steps run twice
    EXPECT_EQ(trace_["Release"], Names(Game::ReleaseSteps())) << "each step once, in order";
    EXPECT_EQ(Game::Instance().FailedReleaseSteps(), 1);
    EXPECT_EQ(CountContaining(log().Messages(), "NetWork: release"), 1u);
    auto errors = log().Messages(Platform::LogType::Error);
    ASSERT_EQ(errors.size(), 2u) << "the step's line and the failure; Lua is closed, so no empty traceback";
    EXPECT_NE(errors[0].find("[[[ERROR]]][Game.Release] step TreeAgentManager.Release failed"), std::string::npos);
    EXPECT_NE(errors[1].find("[[[ERROR]]]tree release failed"), std::string::npos);
    EXPECT_EQ(Game::Instance().MainLight(), nullptr) << "the last step ran";
}

TEST_F(GameTest, APersistentFolderLostAfterStartFailsOnlyTheStepsThatWriteThere) {
    StartThroughMain();
    loop_->RunFrame();
    // The folder is replaced by a plain file: every write below it fails, whoever runs the test.
    namespace fs = std::filesystem;
    const std::string persistent = root() + "/persistent";
    fs::rename(persistent, root() + "/persistent.gone");
    // The temporary stream creates the file and closes it within this statement, so the plain file
    // is in place before the shutdown starts.
    std::ofstream(persistent) << "";
    log().Clear();
    loop_->Shutdown();
    EXPECT_EQ(trace_["Release"], Names(Game::ReleaseSteps()));
    auto errors = log().Messages(Platform::LogType::Error);
    // The two counts work together: this one shows that exactly one step failed, the next that it
    // was the save.
    EXPECT_EQ(CountContaining(errors, "[Game.Release] step"), 1u);
    EXPECT_EQ(CountContaining(errors, "[Game.Release] step DropLocalConfig.Save failed"), 1u);
    EXPECT_EQ(Game::Instance().FailedReleaseSteps(), 1);
    EXPECT_EQ(CountContaining(log().Messages(), "NetWork: release"), 1u);
    EXPECT_FALSE(VantorEngine::VantorMain::Instance().IsInited()) << "the engine layer still closed";
}

TEST_F(GameTest, GameMainRunsTheGameWithoutLauncher) {
    // Set before GameMain is created, because the game is already initialised when Create returns,
    // as the check before the first frame shows.
    Game::Instance().SetStepObserver([this](const char* seq, const char* step) { trace_[seq].push_back(step); });
    loop_ = std::make_unique<Platform::EngineLoop>();
    loop_->Create<Client::GameMain>("GameMain");
    EXPECT_TRUE(Game::Instance().IsInited());
    EXPECT_EQ(Platform::Application::targetFrameRate(), 60);
    loop_->RunFrame();
    EXPECT_EQ(trace_["Tick"], Names(Game::TickSteps()));
    loop_->Shutdown();
    EXPECT_EQ(trace_["Release"], Names(Game::ReleaseSteps()));
    EXPECT_EQ(Client::Main::_Application, nullptr) << "no launcher was made";
}

}  // namespace
