/*
 * Tests how the game's settings follow from the screen, the device figures, the device
 * configuration and the stored preferences, and how the utility calls act on time scale, main
 * light and garbage collection. The settings tests prepare those inputs first and then start the
 * settings anew, since the inputs are read during the start. Settings, managers and platform
 * values are process-wide singletons, so both fixtures reset the game state before and after a
 * test. Results are read back from the platform layer or the log as well as from the settings
 * themselves.
 */
#include "client/GameSetting.h"

#include <gtest/gtest.h>

#include "app/TimeManager.h"
#include "app/lua/LuaManager.h"
#include "assets/LoadResourceUrlUtils.h"
#include "platform/scene/Scene.h"
#include "engine/CoroutineManager.h"
#include "engine/TickTools.h"
#include "platform/scene/GameObject.h"
#include "client/EntryHooks.h"
#include "client/Game.h"
#include "client/GameUtility.h"
#include "platform/Application.h"
#include "platform/PlayerPrefs.h"
#include "platform/Screen.h"
#include "platform/SystemInfo.h"
#include "presentation/camera/CameraManager.h"
#include "staticdata/ConfigManager.h"
#include "GameTestSupport.h"
#include "testsupport/EngineTest.h"

namespace {

using Client::GameSetting;
using Client::QualityType;

// The default device passes for a strong one: its 6000 of system memory lies above the
// configuration's high floor of 4000. Tests lower single values from there.
class GameSettingTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameTestSupport::ResetGameState();
        VantorEngine::CameraManager::Instance().Init();
        device_.systemMemorySize = 6000;
        device_.graphicsMemorySize = 2048;
        device_.processorFrequency = 2400;
        device_.deviceModel = "Some Phone";
        device_.deviceName = "phone";
        device_.graphicsDeviceName = "Some GPU";
        Platform::SystemInfo::Set(device_);
        config_ = std::make_shared<StaticData::DeviceConfig>();
        config_->highMemory = 4000;
        config_->lowMemory = 2000;
        StaticData::ConfigManager::Instance().Add(config_);
    }
    void TearDown() override {
        // The game state is reset while the engine fixture still stands, the reverse of the order
        // in SetUp.
        GameTestSupport::ResetGameState();
        EngineTest::TearDown();
    }
    static GameSetting& setting() { return GameSetting::Instance(); }
    // Plays one start of the game on a screen of the given size. The size must be set before
    // InitSettings, which captures it as the base for later resolution changes; the reset lets one
    // test start several times.
    void Start(int width, int height) {
        Platform::Screen::SetSize(width, height);
        setting().ResetForTests();
        setting().InitSettings();
    }
    std::pair<int, int> ScreenSize() { return {Platform::Screen::width(), Platform::Screen::height()}; }

    Platform::SystemInfo::Values device_;
    std::shared_ptr<StaticData::DeviceConfig> config_;
};

// A new resolution is given by its number of lines, and the width keeps the captured shape: 2340 x
// 1080 at 720 lines is 2340 * 720 / 1080 = 1560 wide.
TEST_F(GameSettingTest, ResolutionRules) {
    Start(2340, 1080);
    setting().SetHighResolution(true);
    EXPECT_EQ(ScreenSize(), std::make_pair(2340, 1080));
    setting().SetHighResolution(false);
    EXPECT_EQ(ScreenSize(), std::make_pair(1560, 720));

    Start(1280, 720);
    setting().SetHighResolution(false);
    EXPECT_EQ(ScreenSize(), std::make_pair(1280, 720));
    // The flag is compared with its earlier value, so the test holds whichever value the start
    // gave it; what counts is that the refused call leaves flag and size alone.
    const bool before = setting().HighResolution();
    setting().SetHighResolution(true);
    EXPECT_EQ(setting().HighResolution(), before) << "refused below 1080 lines";
    EXPECT_EQ(ScreenSize(), std::make_pair(1280, 720));

    Start(800, 480);
    setting().SetHighResolution(false);
    // 480 lines are raised to the floor of 540, and the width grows with them: 800 * 540 / 480 =
    // 900.
    EXPECT_EQ(ScreenSize(), std::make_pair(900, 540));

    Start(3200, 1440);
    setting().SetHighResolution(true);
    EXPECT_EQ(ScreenSize(), std::make_pair(3200, 1440));

    Start(1920, 1080);
    // Requests are held between 540 lines and the captured height: 2000 comes down to 1080, and
    // 100 goes up to 540 with a width of 960.
    setting().SetResolution(2000);
    EXPECT_EQ(ScreenSize(), std::make_pair(1920, 1080));
    setting().SetResolution(100);
    EXPECT_EQ(ScreenSize(), std::make_pair(960, 540));
}

TEST_F(GameSettingTest, DeviceTiers) {
    Start(1920, 1080);
    EXPECT_TRUE(setting().HighDevice);
    EXPECT_FALSE(setting().LowDevice);
    EXPECT_EQ(setting().CurrentQuality, QualityType::High);
    EXPECT_TRUE(setting().EnableBloom());
    EXPECT_TRUE(setting().EnableFog());
    EXPECT_EQ(Platform::QualitySettings::antiAliasing(), 2);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Platform::PlayerPrefs::GetInt("GameSetting_UseCustomSettings", -1), 0)
        << "the defaults clear the custom flag after the preset stored it";

    // 3000 lies between the low floor of 2000 and the high floor of 4000, so the device is neither
    // high nor low and gets the medium preset.
    device_.systemMemorySize = 3000;
    Platform::SystemInfo::Set(device_);
    Start(1920, 1080);
    EXPECT_FALSE(setting().HighDevice) << "below the high floor";
    EXPECT_FALSE(setting().LowDevice);
    EXPECT_EQ(setting().CurrentQuality, QualityType::Medium);
    EXPECT_FALSE(setting().EnableBloom());

    device_.deviceModel = "MI 9";
    Platform::SystemInfo::Set(device_);
    // Memory is still 3000, so only the model list can make this device low. "MI 9" matches "mi9",
    // so neither case nor the space counts. The configuration object was added in SetUp and is
    // shared, so the list can be filled in here.
    config_->lowDeviceModel = std::vector<StaticData::NullableString>{"mi9"};
    // Cleared so that the match line can only come from the start that follows.
    log().Clear();
    Start(1920, 1080);
    EXPECT_TRUE(setting().LowDevice);
    EXPECT_TRUE(log().Contains("===================Match DeviceModel : mi9"));
    EXPECT_EQ(setting().CurrentQuality, QualityType::Low);
}

// With the custom flag stored, the start takes the stored values instead of the device's preset.
// No other key exists, so the fallbacks show: effects off, 30 frames a second and 720 lines,
// although the device itself is a high one.
TEST_F(GameSettingTest, StoredCustomSettingsWithNoKeys) {
    Platform::PlayerPrefs::SetInt("GameSetting_UseCustomSettings", 1);
    Start(1920, 1080);
    EXPECT_FALSE(setting().EnableFog());
    EXPECT_FALSE(setting().EnableBloom());
    EXPECT_EQ(Platform::Application::targetFrameRate(), 30);
    EXPECT_EQ(Platform::QualitySettings::vSyncCount(), 0);
    EXPECT_EQ(ScreenSize(), std::make_pair(1280, 720));
    EXPECT_FALSE(setting().AntiAliasing());
    EXPECT_EQ(setting().CurrentQuality, QualityType::Low);
    EXPECT_EQ(Platform::Screen::sleepTimeout(), Platform::Screen::NeverSleep);
}

TEST_F(GameSettingTest, MissingDeviceConfigFailsAfterCapturingTheScreen) {
    StaticData::ConfigManager::Instance().ResetForTests();
    Platform::Application::SetStreamingAssetsPath(root());  // content without binary.raw
    VantorEngine::LoadResourceUrlUtils::ResetForTests();     // and a mapping without it
    Platform::Screen::SetSize(2340, 1080);
    EXPECT_THROW(setting().InitSettings(), Platform::Exception);
    // Works although InitSettings threw: 2340 * 720 / 1080 = 1560 comes out only if the captured
    // size is already there.
    setting().SetResolution(720);
    EXPECT_EQ(ScreenSize(), std::make_pair(1560, 720)) << "the screen size was captured first";
}

// The change is stored at once, but the language in use stays until the settings are reset. The
// reset drops the value in memory and not the stored choice, which is then read as 2.
TEST_F(GameSettingTest, LanguageChangesTakeEffectAtTheNextStart) {
    EXPECT_EQ(setting().CurrentLanguage(), Client::Language::zh_cn);
    setting().ChangeLanguage(2);
    EXPECT_EQ(setting().CurrentLanguage(), Client::Language::zh_cn);
    EXPECT_EQ(setting().GetLanguageSetting(), 2);
    setting().ResetForTests();  // a new start
    EXPECT_EQ(setting().CurrentLanguageInt(), 2);
}

class GameUtilityTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameTestSupport::ResetGameState();
    }
    void TearDown() override {
        GameTestSupport::ResetGameState();
        EngineTest::TearDown();
    }
};

TEST_F(GameUtilityTest, GameSpeedResetsTheExtraFactor) {
    auto& tm = Client::TimeManager::Instance();
    tm.SetGlobalExtraTimeScale(0.5f);
    std::vector<float> heard;
    Client::GameUtility::RegisterGlobalTimeScaleListener(Client::TimeManager::Listener([&](float v) { heard.push_back(v); }));
    Client::GameUtility::ChangeGameSpeed(2);
    EXPECT_FLOAT_EQ(tm.GlobalTimeScale(), 2.0f);
    EXPECT_FLOAT_EQ(Platform::Time::timeScale(), 2.0f);
    // The extra factor goes back to 1 first, which is heard as 1, and then the speed is heard as
    // 2. Had the 0.5 stayed, the scale would end at 2 * 0.5 = 1.
    EXPECT_EQ(heard, (std::vector<float>{1.0f, 2.0f}));
}

TEST_F(GameUtilityTest, MainLightCullingMask) {
    Client::GameUtility::AddMainLightCullingMask(33);  // no main light: nothing
    auto* go = Platform::GameObject::Create("Directional Light");
    auto* light = go->AddComponent<Platform::Light>();
    light->cullingMask = 0;
    // The main light is found by the game's start-up; the rest of it is not needed here.
    Client::Game::Instance().SetStepObserver([](const char*, const char* step) {
        if (std::string(step) == "GameSetting.InitSettings") throw Platform::InvalidOperationException("stop here");
    });
    EXPECT_THROW(Client::Game::Instance().Init(), Platform::InvalidOperationException);
    ASSERT_EQ(Client::Game::Instance().MainLight(), light);
    Client::GameUtility::AddMainLightCullingMask(33);
    // The layer number wraps at 32 bits: 33 acts as layer 1, whose bit is 1 << 1 = 2. Clearing
    // layer 5 therefore changes nothing, and clearing layer 1 empties the mask.
    EXPECT_EQ(light->cullingMask, 2);
    Client::GameUtility::ClearMainLightCullingMask(5);
    EXPECT_EQ(light->cullingMask, 2);
    Client::GameUtility::ClearMainLightCullingMask(1);
    EXPECT_EQ(light->cullingMask, 0);
    EXPECT_FALSE(Client::GameUtility::IsStageClearResources());
}

TEST_F(GameUtilityTest, GarbageCollectionRoutineLogsTheHeapFigures) {
    Client::GameUtility::CollectGarbage();
    EXPECT_FALSE(log().Contains("[Game] Total Memory:")) << "the log line waits for the next tick";
    // The engine's sweep of unused assets ends after two ends of frame.
    for (int frame = 0; frame < 4; ++frame) {
        // One pass stands for one frame: the clock moves, ticks and coroutines run, then the frame
        // ends. Four passes leave room for the first tick and both ends of frame.
        clock().Advance(1.0);
        VantorEngine::TickTools::Tick(0.02f);
        VantorEngine::CoroutineManager::Tick();
        Platform::Scene::EndOfFrame();
    }
    auto messages = log().Messages();
    ASSERT_FALSE(messages.empty());
    // rfind with position 0 matches only at the very start, so this is a prefix test.
    EXPECT_EQ(messages.back().rfind("[Game] Total Memory: ", 0), 0u) << messages.back();
    EXPECT_NE(messages.back().find("M, Collect: "), std::string::npos);
}

}  // namespace
