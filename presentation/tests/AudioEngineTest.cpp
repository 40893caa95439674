/*
 * Drives the static AudioEngine against the headless sound engine and checks the calls it makes,
 * the sounds left playing and the lines it logs. The fixture resets the static state, maps the
 * Init bank to a digest name and writes that bank to disk, so a test can go straight to
 * AudioEngine::Init. Init creates the four emitter objects, which is why expected values that
 * contain their ids are computed after it. Failures are staged in two ways: FailOperation makes a
 * headless call return an error code, and ThrowingEngine makes one throw. Both work on the same
 * headless singleton, so recorded calls are read from one place.
 */
#include "presentation/audio/AudioEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "assets/LoadResourceUrlUtils.h"
#include "assets/ResourceMapping.h"
#include "platform/Exception.h"
#include "platform/scene/GameObject.h"
#include "platform/sound/SoundEngine.h"
#include "testsupport/EngineTest.h"

using namespace VantorEngine;
using Platform::GameObject;
using Platform::Vector3;
namespace Sound = Platform::Sound;

namespace {

// A bank for the headless engine is JSON that lists its events, and these are the names the tests
// play. A name no bank lists is reported as not found, as NoSuchEvent is further down, so a test
// that plays another event must add it here or write its own bank.
constexpr const char* kInitBank =
    R"({"events": ["PauseAllExceptUI", "ResumeAllExceptUI", "StopAll", "StopFadeOut", "BGVMute",
                   "BGVUnMuteFadeIn", "Music", "Voice", "Click", "Hit"]})";

// The console's messages of one level without the frame stamp (and, for errors, the error
// tag) every console line begins with.
std::vector<std::string> Unstamped(const TestSupport::LogCapture& log, Platform::LogType type) {
    // The error tag is an optional group, so one pattern serves the different levels: "[f=0,
    // t=0.000] [[[ERROR]]]SoundEngine: x" becomes "SoundEngine: x". The anchor keeps brackets
    // later in a message intact, and the static compiles the pattern once.
    static const std::regex stamp(R"(^\[f=\d+, t=[0-9.]+\] (\[\[\[ERROR\]\]\])?)");
    std::vector<std::string> out;
    for (const auto& m : log.Messages(type)) out.push_back(std::regex_replace(m, stamp, ""));
    return out;
}

// The headless engine, except that one operation throws.
class ThrowingEngine final : public Sound::ISoundEngine {
public:
    explicit ThrowingEngine(std::string op) : op_(std::move(op)) {}
    // T either throws or returns false, so the first branch is never taken. R() is there to give
    // both branches the type Result, as void() does for the overrides that return nothing.
    Sound::Result Init(const Sound::InitSettings& s) override { return T("Init") ? R() : h.Init(s); }
    void Term() override { T("Term") ? void() : h.Term(); }
    bool IsInitialized() const override { return h.IsInitialized(); }
    Sound::Result InitSpatial(const Sound::SpatialSettings& s) override { return T("InitSpatial") ? R() : h.InitSpatial(s); }
    Sound::Result SetBasePath(const std::string& p) override { return T("SetBasePath") ? R() : h.SetBasePath(p); }
    Sound::Result AddBasePath(const std::string& p) override { return h.AddBasePath(p); }
    Sound::Result SetCurrentLanguage(const std::string& l) override { return h.SetCurrentLanguage(l); }
    Sound::Result InitCallbackQueue(std::uint32_t b, bool l) override { return h.InitCallbackQueue(b, l); }
    void TermCallbackQueue() override { h.TermCallbackQueue(); }
    void PumpCallbacks() override { T("PumpCallbacks") ? void() : h.PumpCallbacks(); }
    void SetMessageHandler(Sound::MessageHandler m) override { h.SetMessageHandler(std::move(m)); }
    Sound::Result RenderAudio() override { return h.RenderAudio(); }
    Sound::Result Suspend() override { return h.Suspend(); }
    Sound::Result WakeupFromSuspend() override { return h.WakeupFromSuspend(); }
    Sound::Result RegisterGameObj(Sound::GameObjectId id, const std::string& n) override { return h.RegisterGameObj(id, n); }
    Sound::Result UnregisterGameObj(Sound::GameObjectId id) override { return h.UnregisterGameObj(id); }
    Sound::Result SetDefaultListeners(const std::vector<Sound::GameObjectId>& l) override { return h.SetDefaultListeners(l); }
    Sound::Result SetPosition(Sound::GameObjectId id, const Vector3& p, const Vector3& f, const Vector3& u) override {
        return h.SetPosition(id, p, f, u);
    }
    Sound::Result LoadBank(const std::string& n) override { return h.LoadBank(n); }
    Sound::Result UnloadBank(const std::string& n) override { return h.UnloadBank(n); }
    Sound::Result ClearBanks() override { return h.ClearBanks(); }
    void ResetBankLoader() override { h.ResetBankLoader(); }
    Sound::Result LoadBankDirect(const std::string& n, std::uint32_t p, Sound::BankId& b) override {
        return h.LoadBankDirect(n, p, b);
    }
    Sound::Result LoadFilePackage(const std::string& n, std::uint32_t p, Sound::PackageId& id) override {
        return h.LoadFilePackage(n, p, id);
    }
    Sound::Result UnloadFilePackage(Sound::PackageId id) override { return h.UnloadFilePackage(id); }
    Sound::PlayingId PostEvent(const std::string& n, Sound::GameObjectId id) override { return h.PostEvent(n, id); }
    Sound::Result PostTrigger(const std::string& n, Sound::GameObjectId id) override { return h.PostTrigger(n, id); }
    Sound::Result SeekOnEvent(const std::string& n, Sound::GameObjectId id, float p) override {
        return h.SeekOnEvent(n, id, p);
    }
    void StopAll(Sound::GameObjectId id) override { h.StopAll(id); }
    void StopAll() override { h.StopAll(); }
    Sound::Result SetRTPCValue(const std::string& n, float v, Sound::GameObjectId id) override {
        return h.SetRTPCValue(n, v, id);
    }
    Sound::Result ResetRTPCValue(const std::string& n, Sound::GameObjectId id) override { return h.ResetRTPCValue(n, id); }
    Sound::Result SetSwitch(const std::string& g, const std::string& s, Sound::GameObjectId id) override {
        return h.SetSwitch(g, s, id);
    }
    Sound::Result SetState(const std::string& g, const std::string& s) override { return h.SetState(g, s); }

private:
    // op_ is a std::string, so this compares the text and not the pointers. The exception text
    // ends with the operation, as in "sound engine broke in SetBasePath", and the tests expect
    // exactly that text in the log.
    bool T(const char* op) const {
        if (op_ == op) throw Platform::InvalidOperationException(std::string("sound engine broke in ") + op);
        return false;
    }
    static Sound::Result R() { return Sound::Result::Fail; }
    std::string op_;
    Sound::HeadlessSoundEngine& h = Sound::HeadlessSoundEngine::Instance();
};

class AudioEngineTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // AudioEngine and the resource mapping are static, so state from an earlier test would
        // carry over without these resets. The mapping is reset before the Init entry is added, or
        // the entry would be lost.
        AudioEngine::ResetForTests();
        LoadResourceUrlUtils::ResetForTests();
        LoadResourceUrlUtils::InitBaseUrl();
        Map("copersistence/audio/Init.bnk", "copersistence/audio/Init.1a2b.bnk");
        // The name must match the mapped file without its extension: Init.bnk maps to
        // Init.1a2b.bnk, so the bank is written as Init.1a2b.
        WriteBank("Init.1a2b", kInitBank);
    }
    void TearDown() override {
        // Runs before the base teardown, the reverse of the setup order, so the audio state is
        // dropped while the base fixture is still in place.
        AudioEngine::ResetForTests();
        EngineTest::TearDown();
    }

    static void Map(const std::string& localPath, const std::string& withDigest) {
        LoadResourceUrlUtils::GetResourceMapping().SetMappingItem(
            localPath, std::make_shared<MappingItem>(localPath, withDigest, 1, 1, LoadType::Disk));
    }
    // The name carries the digest but no extension. The stream is a temporary, so the file is
    // flushed and closed at the end of that statement and can be loaded straight away.
    static void WriteBank(const std::string& name, const std::string& json) {
        std::filesystem::create_directories(AudioSettings::_basePath());
        std::ofstream(std::filesystem::path(AudioSettings::_basePath()) / (name + ".bnk")) << json;
    }
    // The posts the sound engine was asked for, as "name object", in order.
    std::vector<std::string> Posts() const {
        std::vector<std::string> out;
        // The prefix "PostEvent " is 10 characters long, and everything from the arrow on is
        // dropped: "PostEvent name=Hit object=7 -> 3" gives "name=Hit object=7". Without an arrow
        // the count is still huge after the subtraction, and substr then runs to the end of the
        // string.
        for (std::string c : sound.CallsStartingWith("PostEvent ")) out.push_back(c.substr(10, c.find(" -> ") - 10));
        return out;
    }
    // The leading space lets a test append this to "name=Music" and get the same text as Posts
    // returns.
    static std::string On(const GameObject* go) { return " object=" + std::to_string(AudioEngine::SoundObjectId(go)); }
    // Reads the engine's list of playing events and not the recorded calls, so it still sees
    // sounds that were started before a ClearCalls.
    std::vector<std::string> PlayingOn(const GameObject* go) const {
        std::vector<std::string> out;
        for (const auto& p : sound.PlayingEvents())
            if (p.object == AudioEngine::SoundObjectId(go)) out.push_back(p.event);
        return out;
    }

    Sound::HeadlessSoundEngine& sound = Sound::HeadlessSoundEngine::Instance();
};

TEST_F(AudioEngineTest, InitStartsTheEngineWithTheFixedSettings) {
    AudioEngine::Init();
    const std::string base = AudioSettings::_basePath();
    ASSERT_TRUE(base.ends_with("copersistence/audio/")) << base;
    // The whole list is compared, so an added, missing or reordered call fails the test. The
    // handler is set before the engine starts, and the base path and the four emitters are in
    // place before the Init bank is loaded. The larger pool sizes are whole multiples of 1024 *
    // 1024: 16777216 is 16 of them, 4194304 is 4.
    const std::vector<std::string> expected = {
        "SetMessageHandler",
        "Init maxNumPools=20 defaultPoolSize=16777216 lowerPoolSize=2097152 streamingPoolSize=1048576 "
        "preparePoolSize=0 memoryCutoffThreshold=0.95 sampleRate=48000 samplesPerFrame=256 refillsPerVoice=3",
        "InitSpatial poolSize=4194304 maxSoundPropagationDepth=8 diffractionFlags=63",
        "SetBasePath basePath=" + base,
        "AddBasePath path=" + base,
        "SetCurrentLanguage language=English(US)",
        "InitCallbackQueue bytes=4096 logging=True",
        "RegisterGameObj object=" + std::to_string(AudioEngine::SoundObjectId(AudioEngine::AudioObject())) +
            " name=AudioEngine",
        "RegisterGameObj object=" + std::to_string(AudioEngine::SoundObjectId(AudioEngine::BGMObject())) +
            " name=AudioBGM",
        "RegisterGameObj object=" + std::to_string(AudioEngine::SoundObjectId(AudioEngine::BGVObject())) +
            " name=AudioBGV",
        "RegisterGameObj object=" + std::to_string(AudioEngine::SoundObjectId(AudioEngine::Audio2DObject())) +
            " name=Audio2D",
        "ResetBankLoader",
        "LoadBankDirect name=Init.1a2b pool=0",
    };
    EXPECT_EQ(sound.Calls(), expected);
    EXPECT_EQ(base.find('\\'), std::string::npos);
    EXPECT_TRUE(sound.Banks().count("Init.1a2b"));

    GameObject* root = AudioEngine::AudioObject();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "AudioEngine");
    std::vector<std::string> children;
    for (GameObject* child : {AudioEngine::BGMObject(), AudioEngine::BGVObject(), AudioEngine::Audio2DObject()}) {
        // An ASSERT, because the next two lines dereference the pointer.
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->transform()->parent(), root->transform());
        children.push_back(child->name());
    }
    EXPECT_EQ(children, (std::vector<std::string>{"AudioBGM", "AudioBGV", "Audio2D"}));

    const auto lines = Unstamped(log(), Platform::LogType::Log);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l == "AudioSetting: sampleRate=48000 samplesPerFrame=256 refillsPerVoice=3";
    }));
    EXPECT_EQ(lines.back(), "SoundEngine: Sound engine initialized successfully.");
    EXPECT_TRUE(std::count(lines.begin(), lines.end(), "SoundEngine: basePath=" + base));
    // Stamped with the frame like the rest of the log.
    EXPECT_EQ(log().Messages(Platform::LogType::Log).back(), "[f=0, t=0.000] SoundEngine: Sound engine initialized successfully.");
}

TEST_F(AudioEngineTest, AFailedEngineInitStopsEarlyAndAFailedSpatialInitOnlyWarns) {
    // An Init that returns Fail is followed by Term and nothing more. No emitters are created, so
    // AudioObject stays null and a later post returns false.
    sound.FailOperation("Init", Sound::Result::Fail);
    AudioEngine::Init();
    EXPECT_EQ(Unstamped(log(), Platform::LogType::Error),
              std::vector<std::string>{"SoundEngine: Failed to initialize the sound engine. Abort. Reason=Fail"});
    EXPECT_EQ(sound.Calls().back(), "Term");
    EXPECT_EQ(AudioEngine::AudioObject(), nullptr);
    EXPECT_FALSE(AudioEngine::PostEvent2Audio("Music"));

    // Both sides are reset, because the second Init needs an engine without the staged failure and
    // an AudioEngine without the aborted start. The log is kept, so the single warning expected
    // below also shows that the first half logged none.
    sound.ResetForTests();
    AudioEngine::ResetForTests();
    sound.FailOperation("InitSpatial", Sound::Result::InvalidParameter);
    AudioEngine::Init();
    EXPECT_EQ(Unstamped(log(), Platform::LogType::Warning),
              std::vector<std::string>{"SoundEngine: Failed to initialize spatial audio. Reason=InvalidParameter"});
    EXPECT_NE(AudioEngine::AudioObject(), nullptr);
    EXPECT_EQ(Unstamped(log(), Platform::LogType::Log).back(), "SoundEngine: Sound engine initialized successfully.");
}

TEST_F(AudioEngineTest, AnExceptionInInitOrReleaseIsLoggedAndEndsTheSteps) {
    // The exception does not leave Init: its text is logged as an error and the remaining steps
    // are skipped. In the normal order SetBasePath comes before SetCurrentLanguage and before the
    // emitters are registered, so neither may show up.
    ThrowingEngine broken("SetBasePath");
    Sound::SetEngine(&broken);
    AudioEngine::Init();
    EXPECT_EQ(Unstamped(log(), Platform::LogType::Error), std::vector<std::string>{"sound engine broke in SetBasePath"});
    EXPECT_EQ(AudioEngine::AudioObject(), nullptr) << "the later steps did not run";
    EXPECT_TRUE(sound.CallsStartingWith("SetCurrentLanguage").empty());

    // Null puts the headless engine back. SetEngine holds the address of a local object, so it has
    // to be undone before that object is destroyed at the end of the test, and TearDown still
    // resets AudioEngine after that. The second half then starts from an Init that succeeds, so
    // the only fault left is the one in the pump.
    Sound::SetEngine(nullptr);
    sound.ResetForTests();
    AudioEngine::ResetForTests();
    AudioEngine::Init();
    ThrowingEngine brokenPump("PumpCallbacks");
    Sound::SetEngine(&brokenPump);
    // An empty sleeper, so that no wait inside Release takes real time.
    Sound::SetSleeper([](std::chrono::milliseconds) {});
    log().Clear();
    AudioEngine::Release();
    Sound::SetEngine(nullptr);
    EXPECT_EQ(Unstamped(log(), Platform::LogType::Error), std::vector<std::string>{"sound engine broke in PumpCallbacks"});
    // Release pumps the callbacks before it calls Term, so a throw in the pump leaves the engine
    // initialized and the emitters alive.
    EXPECT_TRUE(sound.IsInitialized()) << "the engine was not terminated";
    EXPECT_NE(AudioEngine::AudioObject(), nullptr);
}

TEST_F(AudioEngineTest, AMissingInitBankIsReportedAndTheRestRuns) {
    // Without a mapping the logical name is used as it stands, so the engine is asked for Init.bnk
    // while the disk holds Init.1a2b.bnk. The failed load is logged, but the start is not undone
    // and the emitters stay.
    LoadResourceUrlUtils::GetResourceMapping().Clear();
    AudioEngine::Init();
    EXPECT_EQ(sound.Calls().back(), "LoadBankDirect name=Init.bnk pool=0 -> FileNotFound");
    EXPECT_EQ(Unstamped(log(), Platform::LogType::Error),
              std::vector<std::string>{"SoundEngine: Failed load Init.bnk with result: FileNotFound"});
    EXPECT_EQ(log().Messages(Platform::LogType::Error).back(),
              "[f=0, t=0.000] [[[ERROR]]]SoundEngine: Failed load Init.bnk with result: FileNotFound");
    EXPECT_NE(AudioEngine::AudioObject(), nullptr);
}

TEST_F(AudioEngineTest, TheFixedPostsGoToTheirEmitters) {
    AudioEngine::Init();
    const std::string root = On(AudioEngine::AudioObject()), music = On(AudioEngine::BGMObject()),
                      voice = On(AudioEngine::BGVObject()), ui = On(AudioEngine::Audio2DObject());
    sound.ClearCalls();
    AudioEngine::PauseAllExceptUI();
    AudioEngine::ResumeAllExceptUI();
    AudioEngine::PlayBGM("Music");
    AudioEngine::StopBGM();
    AudioEngine::StopFadeOutBGM();
    AudioEngine::PlayBGV("Voice");
    AudioEngine::StopBGV();
    AudioEngine::StopFadeOutBGV();
    AudioEngine::MuteBGV();
    AudioEngine::UnMuteFadeInBGV();
    AudioEngine::Play2DSound("Click");
    AudioEngine::Stop2DSound();
    EXPECT_TRUE(AudioEngine::PostEvent2Audio("Hit"));
    // StopBGM, StopBGV and Stop2DSound post the same StopAll event and differ only in the emitter,
    // so a post on the wrong object would stop another group of sounds. Pause, resume and
    // PostEvent2Audio use the root emitter.
    const std::vector<std::string> expected = {
        "name=PauseAllExceptUI" + root, "name=ResumeAllExceptUI" + root, "name=Music" + music,
        "name=StopAll" + music,         "name=StopFadeOut" + music,      "name=Voice" + voice,
        "name=StopAll" + voice,         "name=StopFadeOut" + voice,      "name=BGVMute" + voice,
        "name=BGVUnMuteFadeIn" + voice, "name=Click" + ui,               "name=StopAll" + ui,
        "name=Hit" + root,
    };
    EXPECT_EQ(Posts(), expected);
}

TEST_F(AudioEngineTest, StopBGMPostsAnEventOnTheMusicEmitterOnly) {
    AudioEngine::Init();
    AudioEngine::PlayBGM("Music");
    AudioEngine::PlayBGV("Voice");
    AudioEngine::Play2DSound("Click");
    sound.ClearCalls();
    AudioEngine::StopBGM();
    EXPECT_EQ(Posts(), std::vector<std::string>{"name=StopAll" + On(AudioEngine::BGMObject())});
    // StopAll is both an event name and an engine operation. The event is recorded as "PostEvent
    // name=StopAll", so a call that begins with StopAll could only be the operation, which would
    // also silence the voice and the click.
    EXPECT_TRUE(sound.CallsStartingWith("StopAll").empty()) << "an event, not the engine's stop-all";
    EXPECT_EQ(PlayingOn(AudioEngine::BGVObject()), std::vector<std::string>{"Voice"});
    EXPECT_EQ(PlayingOn(AudioEngine::Audio2DObject()), std::vector<std::string>{"Click"});
}

TEST_F(AudioEngineTest, TheListenerMovesOnlyWhenItsPoseChanges) {
    AudioEngine::Init();
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    AudioEngine::SetDefaultListener(a);
    AudioEngine::SetDefaultListener(b);
    EXPECT_FALSE(sound.Objects().count(AudioEngine::SoundObjectId(a))) << "the old listener is unregistered";
    EXPECT_EQ(sound.DefaultListeners(), std::vector<Sound::GameObjectId>{AudioEngine::SoundObjectId(b)});

    const Vector3 forward{0, 0, 1}, up{0, 1, 0};
    // Counts from the start of the test, so the expected values are running totals. Setting a
    // listener makes no SetPosition call; the first pose brings the count to 1.
    auto moves = [&] { return sound.CallsStartingWith("SetPosition").size(); };
    AudioEngine::UpdateListener({1, 2, 3}, forward, up);
    AudioEngine::UpdateListener({1, 2, 3}, forward, up);
    EXPECT_EQ(moves(), 1u);
    // 3.000001f is a float of its own, about 1e-6 above 3, so an exact comparison would count it
    // as a move. The 3.001f further down is about 1e-3 away and passes the threshold.
    AudioEngine::UpdateListener({1, 2, 3.000001f}, forward, up);
    EXPECT_EQ(moves(), 1u) << "under 1e-5 apart counts as the same";
    AudioEngine::UpdateListener({1, 2, 3.001f}, forward, up);
    EXPECT_EQ(moves(), 2u);
    EXPECT_EQ(sound.PoseOf(AudioEngine::SoundObjectId(b))->position, Vector3(1, 2, 3.001f));
    AudioEngine::UpdateListener({1, 2, 3.001f}, {1, 0, 0}, up);
    EXPECT_EQ(moves(), 3u) << "a turn alone moves it too";
}

TEST_F(AudioEngineTest, BankNamesResolveThroughTheMapping) {
    Map("copersistence/audio/Odd.bnk", "elsewhere/Odd.9f.bnk");
    // A mapped path loses its folder and its .bnk ending: copersistence/audio/Init.1a2b.bnk gives
    // Init.1a2b, whether or not the request had the extension. An unmapped name comes back
    // unchanged, extension included. Odd is mapped to a path outside the audio folder, so its own
    // name is returned and the one warning is logged.
    const std::pair<std::string, std::string> cases[] = {
        {"Init", "Init.1a2b"}, {"Init.bnk", "Init.1a2b"}, {"Foo", "Foo"}, {"Foo.bnk", "Foo.bnk"}, {"Odd", "Odd"},
    };
    for (const auto& [logic, real] : cases) EXPECT_EQ(AudioEngine::GetRealBankName(logic), real) << logic;
    EXPECT_EQ(Unstamped(log(), Platform::LogType::Warning).size(), 1u) << "a mapped path of another shape is not cut";
}

TEST_F(AudioEngineTest, ABankUnloadWaitsForTheNextLateUpdate) {
    Map("copersistence/audio/gfx_effect.bnk", "copersistence/audio/gfx_effect.77.bnk");
    WriteBank("gfx_effect.77", R"({"events": ["Hit"]})");
    AudioEngine::Init();
    AudioEngine::LoadBank("gfx_effect");
    // The loaded bank is known to the engine by its digest name, although the caller loads and
    // unloads it as gfx_effect.
    EXPECT_EQ(sound.Banks().at("gfx_effect.77").loaderRefs, 1);
    // The call alone leaves the bank loaded. It goes away in LateUpdate, which also renders once,
    // so code that relies on the bank being gone must let a late update pass.
    AudioEngine::UnloadBank("gfx_effect");
    EXPECT_TRUE(sound.Banks().count("gfx_effect.77"));
    const int renders = sound.RenderCount();
    AudioEngine::LateUpdate();
    EXPECT_FALSE(sound.Banks().count("gfx_effect.77"));
    EXPECT_EQ(sound.RenderCount(), renders + 1);
}

TEST_F(AudioEngineTest, PackagesLoadOnceAndFailuresAreLogged) {
    AudioEngine::Init();
    // The file has to exist, because a missing one gives FileNotFound, as missing.pck shows below.
    // Plain text is enough content for the headless engine.
    std::ofstream(std::filesystem::path(AudioSettings::_basePath()) / "voice.pck") << "package";
    AudioEngine::LoadFilePackage("voice.pck");
    AudioEngine::LoadFilePackage("voice.pck");
    EXPECT_EQ(sound.CallsStartingWith("LoadFilePackage").size(), 1u);
    EXPECT_EQ(AudioEngine::Packages().size(), 1u);

    AudioEngine::LoadFilePackage("missing.pck");
    EXPECT_EQ(Unstamped(log(), Platform::LogType::Error),
              std::vector<std::string>{"Package: missing.pck failed to load with result: FileNotFound"});
    // The engine unloads by package id, and a name that was never loaded has none, so the request
    // ends before it reaches the engine.
    AudioEngine::UnloadFilePackage("unknown.pck");
    EXPECT_TRUE(sound.CallsStartingWith("UnloadFilePackage").empty());

    // Keeping the entry after a failed unload is what makes the second attempt possible. If it
    // were dropped, voice.pck would be treated like the unknown name above.
    sound.FailOperation("UnloadFilePackage", Sound::Result::Fail);
    AudioEngine::UnloadFilePackage("voice.pck");
    EXPECT_EQ(AudioEngine::Packages().size(), 1u) << "a failed unload keeps the entry";
    sound.ClearFailures();
    AudioEngine::UnloadFilePackage("voice.pck");
    EXPECT_TRUE(AudioEngine::Packages().empty());
}

TEST_F(AudioEngineTest, NamesThatLeaveTheBasePathsAreRefused) {
    AudioEngine::Init();
    // Init has recorded a LoadBankDirect call, which also starts with LoadBank and would spoil the
    // checks for an empty list below.
    sound.ClearCalls();
    // Covers a parent segment at the start, parent segments inside the path, an absolute path and
    // a backslash. Four names through two loaders give the 8 errors counted below.
    for (const std::string name : {"../secret", "a/../../b", "/etc/passwd", "sub\\bank"}) {
        AudioEngine::LoadBank(name);
        AudioEngine::LoadFilePackage(name);
    }
    EXPECT_TRUE(sound.CallsStartingWith("LoadBank").empty());
    EXPECT_TRUE(sound.CallsStartingWith("LoadFilePackage").empty());
    EXPECT_EQ(Unstamped(log(), Platform::LogType::Error).size(), 8u);
    AudioEngine::LoadBank("sub/..bank");  // a name, not a parent segment
    EXPECT_EQ(sound.CallsStartingWith("LoadBank").size(), 1u);
}

TEST_F(AudioEngineTest, ReleaseDrainsTheCallbacksAndTearsEverythingDown) {
    AudioEngine::Init();
    GameObject* listener = GameObject::Create("Listener");
    AudioEngine::SetDefaultListener(listener);
    int sleeps = 0;
    Sound::SetSleeper([&](std::chrono::milliseconds d) {
        EXPECT_EQ(d.count(), 1);
        ++sleeps;
    });
    const int pumps = sound.PumpCount();
    sound.ClearCalls();
    AudioEngine::Release();

    // Release makes 500 sleeps of 1 ms and 501 pumps, one pump more than sleeps. That is at least
    // half a second of real waiting when the sleeper is not replaced.
    EXPECT_EQ(sleeps, 500);
    EXPECT_EQ(sound.PumpCount() - pumps, 501);
    // Sounds are stopped, banks cleared and one render made before Term. The callback queue is
    // closed after the engine, and the message handler is removed last, so it is still set during
    // the earlier steps. The emitters and the listener are not unregistered one by one: such a
    // call would show up in this list.
    EXPECT_EQ(sound.Calls(), (std::vector<std::string>{"StopAll", "ClearBanks", "RenderAudio", "Term",
                                                       "TermCallbackQueue", "ResetBankLoader",
                                                       "SetMessageHandler none"}));
    EXPECT_EQ(Unstamped(log(), Platform::LogType::Log).back(), "SoundEngine: Sound engine terminated successfully.");
    EXPECT_EQ(AudioEngine::AudioObject(), nullptr);
    // The child emitters must go together with the root, not only the references AudioEngine
    // holds.
    EXPECT_EQ(GameObject::Find("AudioBGM"), nullptr);
    EXPECT_EQ(AudioEngine::ListenerObject(), nullptr);
    EXPECT_FALSE(AudioEngine::PostEvent2Audio("Hit"));
    EXPECT_FALSE(sound.IsInitialized());
}

TEST_F(AudioEngineTest, FocusAndPauseSuspendAndWakeThenRender) {
    AudioEngine::Init();
    const int renders = sound.RenderCount();
    AudioEngine::OnFocus(false);
    EXPECT_TRUE(sound.Suspended());
    AudioEngine::OnFocus(true);
    EXPECT_FALSE(sound.Suspended());
    AudioEngine::OnPause(true);
    EXPECT_TRUE(sound.Suspended());
    AudioEngine::WakeupFromSuspend();
    EXPECT_FALSE(sound.Suspended());
    // Each of the four calls above renders exactly once, whether it suspends or wakes the engine.
    EXPECT_EQ(sound.RenderCount(), renders + 4);
}

TEST_F(AudioEngineTest, ParametersReachTheEngineAsFloats) {
    AudioEngine::Init();
    GameObject* go = GameObject::Create("Monster");
    AudioEngine::SetGlobalRTPCValue("Volume", 0.1);
    AudioEngine::SetRTPCValue("Pitch", 2.5, go);
    AudioEngine::SetSwitch("Surface", "Stone", go);
    AudioEngine::SetState("Music", "Battle");
    // The literal is a double and the engine interface takes a float. 0.1 as a double differs from
    // 0.1f, so this exact comparison holds because the value was narrowed on the way. A global
    // value is stored under kNoObject.
    EXPECT_EQ(sound.RtpcValue("Volume", Sound::kNoObject), 0.1f);
    EXPECT_EQ(sound.RtpcValue("Pitch", AudioEngine::SoundObjectId(go)), 2.5f);
    AudioEngine::ResetRTPCValue("Pitch", go);
    EXPECT_FALSE(sound.RtpcValue("Pitch", AudioEngine::SoundObjectId(go)));
    EXPECT_EQ(sound.SwitchOf("Surface", AudioEngine::SoundObjectId(go)), "Stone");
    EXPECT_EQ(sound.StateOf("Music"), "Battle");
}

TEST_F(AudioEngineTest, EngineMessagesReachTheLogAtTheFramesPump) {
    AudioEngine::Init();
    AudioEngine::PlayBGM("Music");
    AudioEngine::PlayBGM("NoSuchEvent");
    // Taken after both posts and before the pump. If the missing event were logged at the post
    // itself, it would already be in this count and the expected increase of one would fail.
    const auto before = Unstamped(log(), Platform::LogType::Error).size();
    AudioEngine::LateUpdate();
    const auto errors = Unstamped(log(), Platform::LogType::Error);
    ASSERT_EQ(errors.size(), before + 1);
    EXPECT_EQ(errors.back(), "SoundEngine: Event not found: NoSuchEvent (posted on AudioBGM)");
    const auto lines = Unstamped(log(), Platform::LogType::Log);
    // Music is the first event posted in this test, hence playing id 1.
    EXPECT_TRUE(std::count(lines.begin(), lines.end(), "SoundEngine: Playing Music on AudioBGM (playing id 1)"));
}

}  // namespace
