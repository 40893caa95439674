/*
 * Drives the headless sound engine through banks, packages, events, parameters and its call log,
 * and compares result codes, state read back and message texts. The engine is a single shared
 * instance, so the fixture sets it up anew for a test: handler, Init, base path, then callback
 * queue. Messages are queued first and reach heard when PumpCallbacks runs, so tests pump before
 * they look. The last test replaces the sleeper and the clock, which are shared as well, and puts
 * them back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Time.h"
#include "platform/sound/SoundEngine.h"
#include "testsupport/EngineTest.h"

using namespace Platform::Sound;

namespace {

class SoundEngineTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine.SetMessageHandler([this](MessageLevel level, const std::string& m) { heard.emplace_back(level, m); });
        InitSettings s;
        s.sampleRate = 48000;
        s.samplesPerFrame = 256;
        s.defaultPoolSize = 1024;
        // A failed ASSERT in SetUp makes the framework skip the test body, so no test runs on a
        // half-initialised engine.
        ASSERT_EQ(engine.Init(s), Result::Success);
        ASSERT_EQ(engine.SetBasePath(dir.path()), Result::Success);
        ASSERT_EQ(engine.InitCallbackQueue(4096, true), Result::Success);
    }

    // The name may contain folders, which are created as needed, and it may even lead out of the
    // directory with "..". The temporary stream closes at the end of its statement, so the text is
    // on disk before the engine reads it.
    void WriteFile(const std::string& name, const std::string& text) {
        std::filesystem::path p = std::filesystem::path(dir.path()) / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }

    HeadlessSoundEngine& engine = HeadlessSoundEngine::Instance();
    TestSupport::TempDir dir;
    std::vector<std::pair<MessageLevel, std::string>> heard;
};

TEST_F(SoundEngineTest, NothingPlaysOrLoadsBeforeInitOrAfterTerm) {
    engine.Term();
    // The bank really exists, so the refusals below come from the terminated engine and not from a
    // missing file. The refused post is still logged, with its 0, but doesn't register object 5.
    WriteFile("Music.bnk", R"({"events": ["Play"]})");
    EXPECT_EQ(engine.LoadBank("Music"), Result::NotInitialized);
    EXPECT_EQ(engine.PostEvent("Play", 5), 0u);
    EXPECT_EQ(engine.Calls().back(), "PostEvent name=Play object=5 -> 0");
    EXPECT_EQ(engine.RenderAudio(), Result::NotInitialized);
    EXPECT_TRUE(engine.Objects().empty());
}

TEST_F(SoundEngineTest, BanksAreFoundUnderTheBasePathsAndCountedByTheLoader) {
    TestSupport::TempDir added;
    std::ofstream(std::filesystem::path(added.path()) / "Fx.bnk") << R"({"events": ["Hit"]})";
    ASSERT_EQ(engine.AddBasePath(added.path()), Result::Success);
    WriteFile("Music.bnk", R"({"events": ["Play", "StopAll"]})");

    EXPECT_EQ(engine.LoadBank("Fx"), Result::Success);  // from the added path
    EXPECT_EQ(engine.LoadBank("Music"), Result::Success);
    // Loading again only raises the count to 2. The first unload brings it to 1 and the event can
    // still be posted; the second removes the bank, so a third has nothing left to unload.
    EXPECT_EQ(engine.LoadBank("Music"), Result::Success);
    EXPECT_EQ(engine.Banks().at("Music").loaderRefs, 2);
    EXPECT_EQ(engine.UnloadBank("Music"), Result::Success);
    EXPECT_NE(engine.PostEvent("Play", 1), 0u) << "one load is still held";
    EXPECT_EQ(engine.UnloadBank("Music"), Result::Success);
    EXPECT_EQ(engine.Banks().count("Music"), 0u);
    EXPECT_EQ(engine.UnloadBank("Music"), Result::BankNotLoaded);

    BankId id = 0;
    // Brings Music back after its last unload, this time by the direct call, which hands out an
    // id. Together with Fx that makes the two banks counted below.
    EXPECT_EQ(engine.LoadBankDirect("Music", kDefaultPool, id), Result::Success);
    EXPECT_NE(id, 0u);
    engine.ResetBankLoader();
    EXPECT_EQ(engine.Banks().at("Fx").loaderRefs, 0) << "the loader forgets its counts";
    EXPECT_EQ(engine.Banks().size(), 2u) << "what it loaded stays until cleared";
    EXPECT_EQ(engine.ClearBanks(), Result::Success);
    EXPECT_TRUE(engine.Banks().empty());
}

TEST_F(SoundEngineTest, BadBanksAreRefusedWithAMessageDeliveredOnlyByThePump) {
    WriteFile("Broken.bnk", "{not json");
    WriteFile("Wrong.bnk", R"({"events": [1]})");
    // Well-formed JSON with a proper event list; what gets it refused is the 300 nested arrays.
    WriteFile("Deep.bnk", R"({"events": ["Play"], "more": )" + std::string(300, '[') + std::string(300, ']') + "}");
    // This file does exist, next to the base directory. FileNotFound for it, by relative and by
    // absolute name, shows that a name may not lead out of the base paths.
    WriteFile("../Outside.bnk", R"({"events": ["Play"]})");
    const std::pair<std::string, Result> cases[] = {
        {"Missing", Result::FileNotFound},
        {"Broken", Result::InvalidFile},
        {"Wrong", Result::InvalidFile},
        {"Deep", Result::InvalidFile},
        {"../Outside", Result::FileNotFound},
        {dir.path() + "/../Outside", Result::FileNotFound},
        {"sub\\Music", Result::FileNotFound},
    };
    for (const auto& [name, result] : cases) EXPECT_EQ(engine.LoadBank(name), result) << name;
    EXPECT_TRUE(engine.Banks().empty());
    EXPECT_TRUE(heard.empty()) << "messages wait for the pump";
    engine.PumpCallbacks();
    // One message for each of the seven refused names, in the order of the calls, so index 3 is
    // Deep.
    ASSERT_EQ(heard.size(), 7u);
    EXPECT_EQ(heard[0], std::make_pair(MessageLevel::Error, std::string("Bank not found: Missing")));
    EXPECT_EQ(heard[1].second, "Bank is not readable: Broken");
    engine.PumpCallbacks();
    EXPECT_EQ(heard[3].second, "Bank is not readable: Deep");
    EXPECT_EQ(heard.size(), 7u) << "each message is delivered once";
}

TEST_F(SoundEngineTest, EventsPlayOnTheirObjectsUntilStopped) {
    WriteFile("Music.bnk", R"({"events": ["Play", "Voice"]})");
    ASSERT_EQ(engine.LoadBank("Music"), Result::Success);
    ASSERT_EQ(engine.RegisterGameObj(1, "AudioBGM"), Result::Success);

    const PlayingId first = engine.PostEvent("Play", 1);
    // Object 2 gets an empty name by this, which is why its message below says "on 2" where object
    // 1 is called AudioBGM.
    const PlayingId second = engine.PostEvent("Voice", 2);  // never registered: registers it
    // Playing ids count from 1 although the engine is shared, so nothing may carry over from an
    // earlier test.
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(second, 2u);
    EXPECT_EQ(engine.Objects(), (std::map<GameObjectId, std::string>{{1, "AudioBGM"}, {2, ""}}));
    EXPECT_EQ(engine.PostEvent("Nope", 1), 0u);
    engine.PumpCallbacks();
    EXPECT_EQ(heard, (std::vector<std::pair<MessageLevel, std::string>>{
                         {MessageLevel::Notice, "Playing Play on AudioBGM (playing id 1)"},
                         {MessageLevel::Notice, "Playing Voice on 2 (playing id 2)"},
                         {MessageLevel::Error, "Event not found: Nope (posted on AudioBGM)"}}));

    EXPECT_EQ(engine.SeekOnEvent("Play", 1, 0.5f), Result::Success);
    // Object 2 is playing Voice, not Play. Seeking needs that very event on that very object.
    EXPECT_EQ(engine.SeekOnEvent("Play", 2, 0.5f), Result::IDNotFound);
    engine.StopAll(1);
    EXPECT_EQ(engine.PlayingEvents(), (std::vector<HeadlessSoundEngine::Playing>{{2, "Voice", 2}}));
    engine.PostEvent("Play", 1);
    engine.StopAll();
    EXPECT_TRUE(engine.PlayingEvents().empty());
}

TEST_F(SoundEngineTest, ParametersSwitchesStatesListenersAndPoses) {
    EXPECT_EQ(engine.SetRTPCValue("Volume", 0.25f, kNoObject), Result::Success);
    EXPECT_EQ(engine.SetRTPCValue("Volume", 0.75f, 4), Result::Success);
    EXPECT_EQ(engine.RtpcValue("Volume", kNoObject), 0.25f);
    EXPECT_EQ(engine.ResetRTPCValue("Volume", 4), Result::Success);
    // No value at all, rather than the global 0.25: the read for one object doesn't fall back to
    // the global one.
    EXPECT_FALSE(engine.RtpcValue("Volume", 4));
    EXPECT_EQ(engine.RtpcValue("Volume", kNoObject), 0.25f) << "a reset on one object leaves the global value";
    engine.SetSwitch("Surface", "Stone", 4);
    engine.SetState("Music", "Battle");
    EXPECT_EQ(engine.SwitchOf("Surface", 4), "Stone");
    EXPECT_EQ(engine.StateOf("Music"), "Battle");

    EXPECT_EQ(engine.SetDefaultListeners({9}), Result::IDNotFound) << "a listener must be registered";
    engine.RegisterGameObj(9, "Camera");
    EXPECT_EQ(engine.SetDefaultListeners({9}), Result::Success);
    EXPECT_EQ(engine.SetPosition(9, {1, 2, 3}, {0, 0, 1}, {0, 1, 0}), Result::Success);
    EXPECT_EQ(engine.PoseOf(9)->position, Platform::Vector3(1, 2, 3));
    EXPECT_EQ(engine.SetPosition(8, {1, 2, 3}, {0, 0, 1}, {0, 1, 0}), Result::IDNotFound);
    // Unregistering must also take the object out of the default listeners and drop its pose, or
    // both would refer to an object that is gone.
    engine.UnregisterGameObj(9);
    EXPECT_TRUE(engine.DefaultListeners().empty());
    EXPECT_FALSE(engine.PoseOf(9));
}

TEST_F(SoundEngineTest, PackagesLoadFromTheBasePathsAndUnloadById) {
    WriteFile("voices.pck", "package");
    PackageId id = 0;
    EXPECT_EQ(engine.LoadFilePackage("voices.pck", kDefaultPool, id), Result::Success);
    EXPECT_EQ(engine.Packages().at(id), "voices.pck");
    // Starts at 7 so that the 0 checked below can only have been written by the failed load.
    PackageId none = 7;
    EXPECT_EQ(engine.LoadFilePackage("missing.pck", kDefaultPool, none), Result::FileNotFound);
    EXPECT_EQ(none, 0u);
    EXPECT_EQ(engine.UnloadFilePackage(id), Result::Success);
    EXPECT_EQ(engine.UnloadFilePackage(id), Result::IDNotFound);
}

TEST_F(SoundEngineTest, AFailureSetForAnOperationAnswersAndChangesNothing) {
    WriteFile("Music.bnk", R"({"events": ["Play"]})");
    // The set result is returned in place of doing the work: the file is there and valid, yet no
    // bank appears. The log marks such a call with an arrow and the result, while a successful
    // load has no arrow.
    engine.FailOperation("LoadBank", Result::InvalidFile);
    EXPECT_EQ(engine.LoadBank("Music"), Result::InvalidFile);
    EXPECT_TRUE(engine.Banks().empty());
    EXPECT_EQ(engine.Calls().back(), "LoadBank name=Music -> InvalidFile");
    engine.ClearFailures();
    EXPECT_EQ(engine.LoadBank("Music"), Result::Success);
    EXPECT_EQ(engine.Calls().back(), "LoadBank name=Music");

    engine.FailOperation("Suspend", Result::Fail);
    EXPECT_EQ(engine.Suspend(), Result::Fail);
    EXPECT_FALSE(engine.Suspended());
}

TEST_F(SoundEngineTest, TheCallLogKeepsItsNewestLinesAndNumbersThemOn) {
    engine.ClearCalls();
    const size_t before = engine.CallsBefore();
    // More than twice the limit, so the log has to drop lines several times or in large blocks.
    const size_t n = HeadlessSoundEngine::CallLogLimit * 2 + 10;
    for (size_t i = 0; i < n; ++i) engine.StopAll(static_cast<GameObjectId>(i));
    const auto& calls = engine.Calls();
    EXPECT_LE(calls.size(), HeadlessSoundEngine::CallLogLimit);
    // Trimming may take many lines at once, but at least half the limit must remain.
    EXPECT_GE(calls.size(), HeadlessSoundEngine::CallLogLimit / 2);
    EXPECT_EQ(engine.CallsBefore() + calls.size(), before + n);
    // CallsBefore counts the lines no longer held, so it is also the running number of the front
    // line. With 5 lines of this loop dropped, the front would be "StopAll object=5".
    EXPECT_EQ(calls.front(), "StopAll object=" + std::to_string(engine.CallsBefore() - before));
    EXPECT_EQ(calls.back(), "StopAll object=" + std::to_string(n - 1));
    engine.ClearCalls();
    EXPECT_TRUE(engine.Calls().empty());
    EXPECT_EQ(engine.CallsBefore(), before + n) << "cleared lines count too";
}

TEST_F(SoundEngineTest, TheCallbackQueueKeepsWhatFitsAndDeliversNothingWithoutAQueue) {
    engine.TermCallbackQueue();
    engine.InitCallbackQueue(40, false);
    engine.PostEvent("One", 1);  // "Event not found: One (posted on 1)", 34 bytes
    // Another 34 bytes would make 68. The newcomer is dropped and the message already queued
    // stays.
    engine.PostEvent("Two", 1);  // would pass 40 bytes: dropped
    EXPECT_EQ(engine.QueuedMessages(), 1u);
    engine.TermCallbackQueue();
    engine.PostEvent("Three", 1);
    engine.PumpCallbacks();
    EXPECT_TRUE(heard.empty()) << "no queue, no delivery";
    // Three was posted while there was no queue and is delivered once one exists. One was still
    // waiting when its queue was ended and is lost with it, so exactly one message arrives.
    engine.InitCallbackQueue(4096, true);
    engine.PumpCallbacks();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].second, "Event not found: Three (posted on 1)");
}

TEST_F(SoundEngineTest, TheSeamsReplaceTheEngineAndTheSleeper) {
    EXPECT_EQ(&Engine(), &engine);
    int slept = 0;
    // Captures a local by reference, so it has to be removed before the test returns;
    // SetSleeper(nullptr) below does that.
    SetSleeper([&](std::chrono::milliseconds d) { slept += static_cast<int>(d.count()); });
    Sleep(std::chrono::milliseconds(3));
    EXPECT_EQ(slept, 3);
    EXPECT_STREQ(ResultName(Result::FileNotFound), "FileNotFound");

    // Without a sleeper the wait follows the engine's clock: under a simulated one it passes at
    // once and leaves that clock where the frames put it; a wall clock is waited on.
    SetSleeper(nullptr);
    auto simulated = std::make_shared<Platform::SimulatedClock>();
    simulated->Set(2.0);
    Platform::Time::SetClock(simulated);
    // Measures real time independently of the engine's clock. A real wait of 400 ms would move it
    // by at least 0.4 seconds, so a smaller difference proves that Sleep returned early.
    auto wall = std::make_shared<Platform::WallClock>();
    double before = wall->Now();
    Sleep(std::chrono::milliseconds(400));
    EXPECT_LT(wall->Now() - before, 0.4) << "no real wait";
    EXPECT_DOUBLE_EQ(simulated->Now(), 2.0);
    Platform::Time::SetClock(wall);
    before = wall->Now();
    Sleep(std::chrono::milliseconds(2));
    EXPECT_GE(wall->Now() - before, 0.002);
    // The clock is shared by the whole process, so the wall clock set here must not stay for later
    // tests.
    Platform::Time::ResetForTests();
}

}  // namespace
