// The launcher's states through the entry object's frames: the road a device takes against
// nginx over the demo tree, the editor's short road, and the states that stay behind a box.
#include "assets/launcher/Launcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "GameTestSupport.h"
#include "LauncherRoad.h"
#include "assets/LoadResourceUrlUtils.h"
#include "assets/ResourceConstants.h"
#include "assets/launcher/DownloadUtility.h"
#include "assets/launcher/LauncherMessages.h"
#include "engine/ApplicationPathTool.h"
#include "engine/Md5Utilities.h"
#include "engine/OS.h"
#include "engine/ReflectUserBuildSettings.h"
#include "engine/TransformExtension.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "testsupport/EngineTest.h"
#include "testsupport/FaultServer.h"

namespace {

namespace fs = std::filesystem;
using Client::Launcher::Launcher;
using Client::Launcher::LauncherStateType;
using VantorEngine::LoadResourceUrlUtils;

// Reads in binary, so a digest is taken over the exact bytes. A missing file gives an empty
// string, not an error.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Makes the parent folders and replaces an existing file. The stream is a temporary, so the text
// is flushed and closed before the function returns.
void WriteFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// Drives the launcher frame by frame and reads its path mostly from the log: the enter and exit
// lines of each state are the record the tests compare.
class LauncherTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameTestSupport::ResetGameState();
    }
    void TearDown() override {
        // Users go before what they use: first the loop with the launcher, then the road with its
        // watcher and host, and last the server that may still be answering them.
        loop.reset();
        road.reset();
        fault.reset();
        GameTestSupport::ResetGameState();
        EngineTest::TearDown();
    }
    // The entry object with the launcher, on the road to `servers` (empty: the demo nginx).
    void Start(std::vector<std::string> servers = {}) {
        // The road must exist before Main, as it installs the resources that name the servers. No
        // frame is run here, so a test can still swap the host or other settings before its first
        // Frame.
        road = std::make_unique<LauncherRoad::Road>(std::move(servers));
        loop = std::make_unique<Platform::EngineLoop>();
        loop->Create<Client::Main>("Main");
    }
    // A fault server holding the demo product files with this config.json.
    std::string FaultProduct(const std::string& config) {
        // Only config.json varies between tests; the two notices are empty objects so that their
        // requests succeed. The files are written before the server starts, and the returned
        // address goes into Start.
        const fs::path www = fs::path(root()) / "www";
        WriteFile(www / "product/p1/android/test1/config.json", config);
        WriteFile(www / "product/p1/android/test1/servernotice.json", "{}");
        WriteFile(www / "product/p1/android/test1/updatenotice.json", "{}");
        fault = std::make_unique<TestSupport::FaultServer>(www.string());
        return fault->BaseUrl();
    }
    // The cast gives null once the game has taken the launcher's place, which is also how a test
    // sees that the handover happened.
    Launcher* TheLauncher() const { return dynamic_cast<Launcher*>(Client::Main::_Application); }
    // -1 is not a state number, so a comparison with a state fails after the handover instead of
    // reading a launcher that is gone.
    int State() const { return TheLauncher() ? TheLauncher()->CurrentStateType() : -1; }
    // The state numbers entered so far, from the log.
    std::vector<int> Entered() {
        std::vector<int> out;
        for (const auto& line : log().Messages()) {
            const auto at = line.find("] Enter state : ");
            // 16 is the length of the searched text, so stoi starts at the number: a line ending
            // in "] Enter state : 20" adds 20.
            if (at != std::string::npos) out.push_back(std::stoi(line.substr(at + 16)));
        }
        return out;
    }
    // Where the first line ending in `text` is in the log; -1 when none.
    long IndexOf(const std::string& text) {
        const auto all = log().Messages();
        for (size_t i = 0; i < all.size(); ++i) {
            // Matching the end of the line keeps state 1 apart from 10 and 15, which a plain
            // search would confuse. The size is tested first because the subtraction is unsigned
            // and would wrap on a shorter line.
            if (all[i].size() >= text.size() && all[i].compare(all[i].size() - text.size(), text.size(), text) == 0) return static_cast<long>(i);
        }
        return -1;
    }
    bool ShowedBox(const std::string& text) const {
        // Builds the whole line the window reports, button included, so a box with the right text
        // but another button does not count.
        const std::string line = "message box: " + text + " [" + Client::Launcher::UILocaleConfig::OKButton() + "]";
        return std::find(road->lines.begin(), road->lines.end(), line) != road->lines.end();
    }
    Platform::Button* WindowButton(const char* panel, const char* part) {
        // Each step passes null on, so a window that is not open, a missing panel or a missing
        // part all end in a null button, which the caller asserts on.
        auto* window = Client::Launcher::UIDownload::Instance().Resource();
        auto* p = window ? VantorEngine::TransformExtension::DeepFindEx(window->transform(), panel) : nullptr;
        auto* b = p ? VantorEngine::TransformExtension::DeepFindEx(p, part) : nullptr;
        return b ? b->gameObject()->GetComponent<Platform::Button>() : nullptr;
    }

    std::unique_ptr<TestSupport::FaultServer> fault;
    std::unique_ptr<LauncherRoad::Road> road;
    std::unique_ptr<Platform::EngineLoop> loop;
};

TEST_F(LauncherTest, ADeviceUnpacksDownloadsAndHandsOverWithEveryChangeInOrder) {
    Start();
    ASSERT_TRUE(road->Frame(*loop));
    // The first frame both enters the default state and moves on to the start state; the second
    // reaches the unpack.
    EXPECT_EQ(Entered(), (std::vector<int>{0, 1}));
    EXPECT_LT(IndexOf("Enter state : 0"), IndexOf("Exit state : 0"));
    EXPECT_LT(IndexOf("Exit state : 0"), IndexOf("Enter state : 1"));
    // The window comes with the start state's entry.
    EXPECT_LT(IndexOf("Enter state : 1"), IndexOf("[launcher] unzip_tips_text: " + Client::Launcher::UILocaleConfig::UnZip()));
    ASSERT_TRUE(road->Frame(*loop));
    EXPECT_EQ(State(), LauncherStateType::UnZip);
    EXPECT_LT(IndexOf("Exit state : 1"), IndexOf("Enter state : 20"));

    ASSERT_TRUE(road->RunToGame(*loop)) << "states entered: " << ::testing::PrintToString(Entered());
    EXPECT_EQ(Entered(), (std::vector<int>{0, 1, 20, 5, 9, 10, 25}));
    // Leaving the unpack for the pre-download: exit line, enter line, then the new state's hook.
    EXPECT_LT(IndexOf("Exit state : 20"), IndexOf("Enter state : 5"));
    EXPECT_LT(IndexOf("Enter state : 5"), IndexOf("productVersion : p1"));
    EXPECT_TRUE(Client::Game::Instance().IsInited());
    EXPECT_FALSE(TheLauncher());

    // The unpack's bar rose file by file to the whole.
    std::vector<float> bar;
    const auto all = log().Messages();
    // Limited to the lines between entering and leaving the unpack, because the download that
    // follows reports progress of its own.
    for (long i = IndexOf("Enter state : 20"); i < IndexOf("Exit state : 20"); ++i) {
        const auto at = all[i].find("] [launcher] progress ");
        // 22 is the length of the searched text, so stof starts at the number itself.
        if (at != std::string::npos) bar.push_back(std::stof(all[i].substr(at + 22)));
    }
    // With fewer than two values the check for rising order would pass without showing anything.
    ASSERT_GE(bar.size(), 2u);
    EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end()));
    EXPECT_EQ(bar.back(), 1.0f);
    EXPECT_TRUE(log().Contains("[run] download prompt: ")) << "the user confirmed the download";

    // Every mapped file is on disk under its digest: unpacked or downloaded; the default mapping too.
    const auto items = LoadResourceUrlUtils::GetResourceMapping().GetAllMappingItems();
    ASSERT_GT(items.Count(), 0);
    for (int i = 0; i < items.Count(); ++i) {
        const auto& item = items[i];
        EXPECT_EQ(item->LoadType, VantorEngine::LoadType::Disk) << item->LocalPathWithDigest;
        const fs::path file = fs::path(VantorEngine::DownloadUtility::LocalPath()) / item->LocalPathWithDigest;
        std::string digest;
        // The expected digest is part of the file name and the actual one is taken from the bytes
        // on disk, so a truncated or mixed-up file fails even though it exists.
        VantorEngine::ApplicationPathTool::ExtractDigest(item->LocalPathWithDigest, digest);
        EXPECT_EQ(VantorEngine::Md5Utilities::GetShortDigest(ReadFile(file)), digest) << file;
    }
    EXPECT_TRUE(fs::is_regular_file(LoadResourceUrlUtils::_GetMMappingFilePath(Platform::Application::dataPath())));
    // The game reads the server's version of the welcome bundle.
    ASSERT_TRUE(road->Frame(*loop));
    EXPECT_TRUE(log().Contains("Lua: LuaMain.Init: welcome text: Welcome back to the dungeon: the server has news."));
}

TEST_F(LauncherTest, NothingToUnpackLeavesTheUnpackOnItsFirstTickWithoutProgress) {
    // A default mapping from an earlier start: nothing needs copying.
    LoadResourceUrlUtils::InitBaseUrl();
    const std::string mapping = LoadResourceUrlUtils::_GetMMappingFilePath(Platform::Application::dataPath());
    // The file is empty: its presence alone makes the launcher treat the unpack as done.
    WriteFile(mapping, "");
    // The InitBaseUrl call above was needed only to learn the path. Both helpers are reset so that
    // the launcher starts without what they gathered before the file existed.
    LoadResourceUrlUtils::ResetForTests();
    VantorEngine::StreamingAssetssHelper::ResetForTests();
    Start({FaultProduct(R"({"resource": {"resourceUpdate": false}})")});
    // One frame for states 0 and 1, one for 20, and the third leaves 20 again on its first tick.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(road->Frame(*loop));
    EXPECT_EQ(Entered(), (std::vector<int>{0, 1, 20, 5}));
    // With a start position of 0, rfind can match only at the beginning, so this rejects lines
    // that start with the word and not ones that merely contain it.
    for (const auto& l : road->lines) EXPECT_NE(l.rfind("progress ", 0), 0u) << l;
}

TEST_F(LauncherTest, WithoutResourceUpdateNoDownloaderIsMadeAndTheNextTickHandsOver) {
    Start({FaultProduct(R"({"resource": {"resourceUpdate": false}})")});
    ASSERT_TRUE(road->RunToGame(*loop));
    // The same states as with a download: switching the update off shortens the stay in state 10
    // but does not skip it.
    EXPECT_EQ(Entered(), (std::vector<int>{0, 1, 20, 5, 9, 10, 25}));
    // The complete list in order, so any request for a resource file would fail here.
    EXPECT_EQ(fault->Requests(), (std::vector<std::string>{"/product/p1/android/test1/config.json",
                                                           "/product/p1/android/test1/servernotice.json",
                                                           "/product/p1/android/test1/updatenotice.json"}));
    const std::string enter10 = log().Messages()[IndexOf("Enter state : 10")];
    const std::string enter25 = log().Messages()[IndexOf("Enter state : 25")];
    // Skips the first three characters of the log stamp; stoi then reads the frame number and
    // stops at the first character that is not a digit.
    const auto frameOf = [](const std::string& line) { return std::stoi(line.substr(3)); };
    EXPECT_EQ(frameOf(enter25), frameOf(enter10) + 1);
    EXPECT_TRUE(Client::Game::Instance().IsInited());
    EXPECT_FALSE(log().Contains("[run] download prompt: "));
}

TEST_F(LauncherTest, AnotherProductVersionStaysInTheVersionCheckBehindTheUpdateBox) {
    // The versions differ only in case, p1 built in and P1 from the server, so this also holds the
    // comparison to exact case.
    Start({FaultProduct(R"({"product": {"productVersion": "P1"}, "resource": {"resourceUpdate": false}})")});
    // The number of frames up to the version check is not fixed, so the loop waits for the state
    // with a limit of 120. The five frames after it show that the launcher stays there.
    for (int i = 0; i < 120 && State() != LauncherStateType::DownloadApp; ++i) ASSERT_TRUE(road->Frame(*loop));
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(road->Frame(*loop));
    EXPECT_EQ(State(), LauncherStateType::DownloadApp);
    EXPECT_TRUE(log().Contains("BuiltIn Product Version p1,Config Product Version P1"));
    EXPECT_TRUE(ShowedBox(Client::Launcher::UILocaleConfig::GoAppStore()));
    EXPECT_FALSE(Client::Game::Instance().IsInited());
}

TEST_F(LauncherTest, AnUnpackLargerThanTheFreeDiskShowsTheBoxCopiesNothingAndItsButtonQuits) {
    // The error code overloads make a missing folder count as zero files instead of throwing.
    const auto filesOnDisk = [] {
        size_t n = 0;
        std::error_code ec;
        for (fs::recursive_directory_iterator it(LoadResourceUrlUtils::GetBasePath(), ec), end; !ec && it != end; it.increment(ec))
            n += it->is_regular_file();
        return n;
    };
    // Taken after SetUp, which has already copied sound banks into this folder, so the later
    // comparison is with this count and not with zero.
    const size_t before = filesOnDisk();
    Start({FaultProduct("{}")});
    auto host = std::make_shared<Platform::FakeHost>();
    host->Answer("getAvailableDiskMemory", 0LL);
    // Must follow Start, because the road's constructor sets its own host and would replace this
    // one. It precedes the first frame, so the launcher asks the fake host for the free space.
    Platform::HostBridge::SetActivity(host);
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(road->Frame(*loop));
    EXPECT_EQ(State(), LauncherStateType::UnZip);
    // The size needed prints as 0 MB but still exceeds the 0 bytes the host reports, so the two
    // are not compared in whole megabytes.
    EXPECT_TRUE(log().Contains("Unpack needs disk size 0 MB"));
    EXPECT_TRUE(ShowedBox(Client::Launcher::UILocaleConfig::NotEnoughDisk()));
    EXPECT_EQ(filesOnDisk(), before) << "nothing copied";
    EXPECT_TRUE(fault->Requests().empty());
    auto* ok = WindowButton(Client::Launcher::LauncherMessages::MessageBoxPanel, Client::Launcher::LauncherMessages::ConfirmButton);
    ASSERT_NE(ok, nullptr);
    // The quit is requested by the button, not by the box appearing. From here on Frame would
    // return false.
    ASSERT_TRUE(ok->Click());
    EXPECT_TRUE(Platform::Application::quitRequested());
}

// The list of expected states also sets how many frames a case runs.
struct EditorCase {
    bool fromInternet;
    std::vector<int> entered;
};

TEST_F(LauncherTest, TheEditorSkipsUnpackAndDownloadUnlessItLoadsThroughTheMapping) {
    for (const EditorCase& c : {EditorCase{false, {0, 1, 15, 25}}, EditorCase{true, {0, 1, 20}}}) {
        SCOPED_TRACE(c.fromInternet);
        // Each case gets a fresh fixture by hand, so its log and folders hold nothing from the
        // case before. The calls pair up with googletest's own SetUp before the body and TearDown
        // after it.
        TearDown();
        SetUp();
        auto settings = std::make_shared<VantorEngine::EditorBuildSettingsType>();
        settings->activeBuildTarget = [] { return static_cast<int>(VantorEngine::ReflectTargetPlatform::Android); };
        VantorEngine::ReflectUserBuildSettings::Register(settings);
        Platform::Application::SetPlatform(Platform::RuntimePlatform::WindowsEditor);
        // Follows the platform change here and again at the end of the case; the two calls belong
        // together.
        VantorEngine::OS::ResetForTests();
        VantorEngine::ApplicationPathTool::SetEditorResourceRootPath(root() + "/editor");
        LoadResourceUrlUtils::SetLoadFromInternet(c.fromInternet);
        Start({FaultProduct("{}")});
        // Starts at 1 because states 0 and 1 share the first frame: {0, 1, 15, 25} takes three
        // frames and {0, 1, 20} takes two.
        for (size_t i = 1; i < c.entered.size(); ++i) ASSERT_TRUE(road->Frame(*loop));
        EXPECT_EQ(Entered(), c.entered);
        EXPECT_TRUE(fault->Requests().empty());
        if (c.fromInternet) {
            // The base paths are set again before the unpack.
            const auto all = log().Messages();
            const long enter1 = IndexOf("Enter state : 1");
            // Searches only between entering and leaving the start state, so a base path line
            // logged at any other time does not count.
            EXPECT_TRUE(std::any_of(all.begin() + enter1, all.begin() + IndexOf("Exit state : 1"),
                                    [](const std::string& l) { return l.find("[ResourceMapping.InitBaseUrl()]") != std::string::npos; }));
        } else {
            EXPECT_EQ(Client::Main::_Application, &Client::Game::Instance());
        }
        // The loop is destroyed while the editor settings still hold. They belong to the whole
        // process, so they are then put back by hand for the next case and the tests that follow.
        loop.reset();
        VantorEngine::ReflectUserBuildSettings::Register(nullptr);
        LoadResourceUrlUtils::SetLoadFromInternet(false);
        Platform::Application::SetPlatform(Platform::RuntimePlatform::Android);
        VantorEngine::OS::ResetForTests();
    }
}

TEST_F(LauncherTest, AnUnknownStateTypeIsLoggedAndTheDefaultStateEntered) {
    // A bare launcher without loop, road or servers is enough, as the test only changes states and
    // ticks once.
    Launcher launcher;
    launcher.Init();
    launcher.FSM()->ChangeState(7, nullptr);
    EXPECT_TRUE(log().Contains("LauncherFSM : create state failed, stateType :7"));
    EXPECT_EQ(launcher.CurrentStateType(), LauncherStateType::Default);
    // Comparing pointers shows that the fallback reuses the state the machine already holds and
    // does not make a second one.
    EXPECT_EQ(launcher.FSM()->CurrentState(), launcher.FSM()->State(LauncherStateType::Default)) << "the one instance";
    // One tick leads from the default state to the start state, so the launcher goes on normally
    // after the unknown type.
    launcher.Tick(0.02f);
    EXPECT_EQ(launcher.CurrentStateType(), LauncherStateType::Start);
}

}  // namespace
