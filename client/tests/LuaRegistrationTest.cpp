// The game library's registrations, installed by the entry object's hooks.
#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "app/lua/LuaBinder.h"
#include "app/lua/LuaBinder.h"
#include "client/GameUtility.h"
#include "client/ScriptRunOptions.h"
#include "platform/sound/SoundEngine.h"
#include "presentation/audio/AudioEngine.h"
#include "testsupport/EngineTest.h"

namespace {

// Registrations and game state sit in statics that outlive a test, so the binder is reset before
// and after each test and the game state before it. gtest builds a new fixture per test, so no Lua
// global carries over to the next one.
class EntryLuaRegistrationTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Client::LuaBinder::ResetForTests();
        GameTestSupport::ResetGameState();
    }
    void TearDown() override {
        // Destroyed by hand because the member would otherwise live until the fixture's
        // destructor, after the binder was reset and the engine torn down.
        state.reset();
        Client::LuaBinder::ResetForTests();
        EngineTest::TearDown();
    }
    std::unique_ptr<Platform::Lua::LuaState> state = std::make_unique<Platform::Lua::LuaState>();
};

}  // namespace

TEST_F(EntryLuaRegistrationTest, SettingsSingletonOffersOnlyItsInstance) {
    Client::InstallEngineHooks();  // installed twice: each registration still runs once
    Client::LuaBinder::Bind(*state);
    // next ignores metatables, so an empty S shows that Instance comes from a lookup and is not
    // stored in the table. The last comparison reads Instance a second time and needs both results
    // to compare equal.
    EXPECT_TRUE(state->DoString<bool>(
        "local S = VantorEngine.Singleton_Client_GameSetting\n"
        "local gs = S.Instance\n"
        "return getmetatable(gs).__name == 'Client.GameSetting' and S.New == nil and S.InitSettings == nil\n"
        "  and next(S) == nil and gs == S.Instance"));
    // The write has to pass through the Lua object into the C++ singleton; a script working on a
    // copy would not set the flag read below.
    state->DoString("local gs = VantorEngine.Singleton_Client_GameSetting.Instance; gs.BigMemory = true");
    EXPECT_TRUE(Client::GameSetting::Instance().BigMemory);
    EXPECT_EQ(state->DoString<int>("return VantorEngine.Singleton_Client_GameSetting.Instance:GetLanguageSetting()"),
              Client::GameSetting::Instance().GetLanguageSetting());
    EXPECT_EQ(state->DoString<int>("return Client.GameSetting.RefHighHeight"), 1080);
}

TEST_F(EntryLuaRegistrationTest, GameUtilityAndStaticDataAreReachable) {
    Client::LuaBinder::Bind(*state);
    state->DoString("Client.GameUtility.SetCurScene({ name = 'room' })");
    EXPECT_EQ(Client::GameUtility::scene.Get<std::string>("name"), "room");
    EXPECT_TRUE(state->DoString<bool>("return Client.GameUtility.scene.name == 'room'"));
    EXPECT_TRUE(state->DoString<bool>("return type(Client.GameUtility.GetGlobalDeltaTime()) == 'number'"));
    EXPECT_TRUE(state->DoString<bool>(
        "return type(StaticData.StaticDataInterface.FindTemplateIDs) == 'function' and "
        "StaticData.InternationalText.New(3).ID == 3"));
    // scene is static and refers to a table of this test's Lua state, so it is cleared while that
    // state still exists; TearDown destroys the state next.
    Client::GameUtility::scene = nullptr;
}

TEST_F(EntryLuaRegistrationTest, ATimeScaleListenerFromLuaHearsAndLeavesByItsFunction) {
    Client::LuaBinder::Bind(*state);
    Client::DelegateFactory::Init();
    // Unregistering is given the same Lua function again and has to find the listener made for it.
    // Speed 2 gives heard = {2}, the listener leaves, and speed 3 adds nothing, so one entry
    // remains; a failed match would leave {2, 3}.
    state->DoString(
        "heard = {}\n"
        "function onScale(v) heard[#heard + 1] = v end\n"
        "Client.GameUtility.RegisterGlobalTimeScaleListener(onScale)\n"
        "Client.GameUtility.ChangeGameSpeed(2)\n"
        "Client.GameUtility.UnregisterGlobalTimeScaleListener(onScale)\n"
        "Client.GameUtility.ChangeGameSpeed(3)\n");
    EXPECT_EQ(state->DoString<int>("return #heard"), 1);
    EXPECT_FLOAT_EQ(state->DoString<float>("return heard[1]"), 2.0f);
    // Shows that the second change took effect, so its absence from heard comes from the
    // unregistering.
    EXPECT_FLOAT_EQ(Client::TimeManager::Instance().GlobalTimeScale(), 3.0f);
}

TEST_F(EntryLuaRegistrationTest, ScriptsReachEveryAudioOperation) {
    Client::LuaBinder::Bind(*state);
    const char* operations[] = {
        "Init", "Release", "LateUpdate", "OnFocus", "OnPause", "OnEditorPauseStateChanged", "Suspend",
        "WakeupFromSuspend", "RenderAudio", "GetRealBankName", "LoadBank", "UnloadBank", "LoadFilePackage",
        "UnloadFilePackage", "RegisterSoundObject", "UnregisterSoundObject", "SetDefaultListener", "UpdateListener",
        "SetSoundObjectPosition", "PostEvent", "PostTrigger", "SeekOnEvent", "StopAll", "SetGlobalRTPCValue",
        "SetRTPCValue", "ResetRTPCValue", "SetSwitch", "SetState", "PauseAllExceptUI", "ResumeAllExceptUI",
        "PlayBGM", "StopBGM", "StopFadeOutBGM", "PlayBGV", "StopBGV", "StopFadeOutBGV", "MuteBGV",
        "UnMuteFadeInBGV", "Play2DSound", "Stop2DSound", "PostEvent2Audio"};
    for (const char* op : operations)
        EXPECT_TRUE(state->DoString<bool>(std::string("return type(VantorEngine.AudioEngine.") + op + ") == 'function'"))
            << op;

    VantorEngine::AudioEngine::Init();
    auto& sound = Platform::Sound::HeadlessSoundEngine::Instance();
    // bank is left global so that a later DoString can still read it; the locals end with this
    // chunk.
    state->DoString(
        "local A = VantorEngine.AudioEngine\n"
        "local go = Platform.GameObject.Find('AudioBGV')\n"
        "A.SetRTPCValue('Pitch', 1.5, go)\n"
        "A.StopAll(go)\n"
        "A.StopAll()\n"
        "bank = A.GetRealBankName('Init')");
    // The script found its object by name while C++ asks BGVObject for it; the checks below hold
    // only if both are the same object.
    const auto voice = VantorEngine::AudioEngine::SoundObjectId(VantorEngine::AudioEngine::BGVObject());
    EXPECT_EQ(sound.RtpcValue("Pitch", voice), 1.5f);
    EXPECT_EQ(sound.CallsStartingWith("StopAll"),
              (std::vector<std::string>{"StopAll object=" + std::to_string(voice), "StopAll"}));
    EXPECT_TRUE(state->DoString<bool>("return bank:match('^Init%.%x+$') ~= nil")) << "the mapped digest name";
    VantorEngine::AudioEngine::Release();
}

TEST_F(EntryLuaRegistrationTest, TheScriptsEndTheRunAsFailedOnceWithTheirFirstReason) {
    Client::ScriptRunOptions::ResetForTests();
    Client::LuaBinder::Bind(*state);
    EXPECT_FALSE(Client::ScriptRunOptions::RunFailed);
    state->DoString("Client.RunOptions.FailRun('the room was never cleared')\nClient.RunOptions.FailRun('later')");
    EXPECT_TRUE(Client::ScriptRunOptions::RunFailed);
    EXPECT_EQ(Client::ScriptRunOptions::FailReason, "the room was never cleared");
    // The first reason sticks, so without this reset FailReason would still read "the room was
    // never cleared" after the empty call below.
    Client::ScriptRunOptions::ResetForTests();
    state->DoString("Client.RunOptions.FailRun('')");
    EXPECT_EQ(Client::ScriptRunOptions::FailReason, "no reason given");
    Client::ScriptRunOptions::ResetForTests();
}
