// The pre-download and the resource download, frame by frame, against the fault server's
// content servers and nginx.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "LauncherTestSupport.h"
#include "assets/LoadResourceUrlUtils.h"
#include "assets/launcher/DownloadApp.h"
#include "assets/launcher/DownloadUtility.h"
#include "assets/launcher/LauncherFiles.h"
#include "assets/launcher/PreDownloader.h"
#include "assets/launcher/ResourceDownloader.h"
#include "assets/launcher/UIDownload.h"
#include "assets/launcher/UILocaleConfig.h"
#include "engine/ApplicationPathTool.h"
#include "engine/Md5Utilities.h"
#include "engine/OS.h"
#include "engine/Stream.h"
#include "engine/TransformExtension.h"
#include "engine/Zip.h"
#include "client/EntryHooks.h"
#include "client/GameSetting.h"
#include "platform/Application.h"
#include "platform/Format.h"
#include "platform/HostBridge.h"
#include "platform/assets/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "testsupport/EngineTest.h"
#include "testsupport/FaultServer.h"
#ifdef VANTOR_HAVE_CONTENT_SERVER
#include "contentserver/ContentServer.h"
#endif

namespace {

using namespace VantorEngine;
using Client::Launcher::UIDownload;
using Client::Launcher::UILocaleConfig;
using LauncherTest::Frame;
using LauncherTest::RunFramesUntil;
using LauncherTest::WriteFile;
using LauncherTest::ReadFile;
namespace fs = std::filesystem;

std::string Zipped(const std::string& bytes) {
    MemoryStream in(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    MemoryStream out;
    Zip::Compressor().Compress(in, out);
    auto z = out.ToArray();
    return std::string(z.begin(), z.end());
}

struct ResFile {
    std::string localPath;
    std::string content;
    bool compressed = false;
};

const char* kConfigOn = R"({"serverVersion": "9", "resource": {"resourceUpdate": true, "resourceVersion": "1.0.1"}})";
const char* kConfigOff = R"({"serverVersion": "9", "resource": {"resourceUpdate": false}})";
const std::string kProduct = "/product/p1/android/test1/";
const std::string kResource = "/resource/1.0.1/android/";

class LauncherDownloadTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Reset();
        Zip::ZipSettings::Init();
        Client::InstallEngineHooks();
        fs::create_directories(root() + "/builtin");
        fs::copy(VANTOR_BUILTIN_DIR, root() + "/builtin", fs::copy_options::recursive);
        Platform::Resources::SetFolder(root() + "/builtin");
        host = std::make_shared<Platform::FakeHost>();
        host->Answer("getAvailableDiskMemory", 100000LL);
        Platform::HostBridge::SetActivity(host);
        server = std::make_unique<TestSupport::FaultServer>(root() + "/www");
        UIDownload::SetWatcher([this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override {
        UIDownload::SetWatcher(nullptr);
        server.reset();
        Platform::HostBridge::SetActivity(nullptr);
        Reset();
        EngineTest::TearDown();
    }
    static void Reset() {
        CdnServerFileTools::Instance().ResetForTests();
        DownloadUtility::ResetForTests();
        ConfigFileTools::Instance().ResetForTests();
        NoticeFileTools::Instance().ResetForTests();
        UpdateNoticeFileTools::Instance().ResetForTests();
        ResourceVersionFileTools::Instance().ResetForTests();
        LoadResourceUrlUtils::ResetForTests();
        UIDownload::ResetForTests();
        UILocaleConfig::ResetForTests();
        Client::GameSetting::Instance().ResetForTests();
        Platform::Application::SetPlatform(Platform::RuntimePlatform::Android);
        OS::ResetForTests();
    }
    // The built-in server list: servers s1..sn of the fault server.
    void Servers(int n) {
        std::string list;
        for (int i = 1; i <= n; ++i) {
            const std::string url = server->BaseUrl() + "/s" + std::to_string(i);
            list += std::string(i > 1 ? "," : "") + R"({"name": "s)" + std::to_string(i) + R"(", "config_http": ")" + url +
                    R"(", "server_http": ")" + url + R"("})";
        }
        WriteFile(fs::path(root()) / "builtin/cdn_server.json",
                  R"({"productVersion": "p1", "channel": "test1", "servers": [)" + list + "]}");
        // Built-in resources are read once; the new list must be read afresh.
        Platform::Resources::ResetForTests();
        Platform::Resources::SetFolder(root() + "/builtin");
        DownloadUtility::Init();
    }
    void Product(const std::string& config) {
        WriteFile(www() / ("product/p1/android/test1/config.json"), config);
        WriteFile(www() / ("product/p1/android/test1/servernotice.json"), R"({"zh_cn": {"noticeTitle": "t"}})");
        WriteFile(www() / ("product/p1/android/test1/updatenotice.json"), R"({"showNotice": true})");
    }
    // The server's resource tree of these files; the mapping's digest.
    std::string Resources(const std::vector<ResFile>& files) {
        std::string mapping;
        for (const ResFile& f : files) {
            const std::string digest = Md5Utilities::GetShortDigest(f.content);
            const std::string withDigest = ApplicationPathTool::GetLocalPathWithDigest(f.localPath, digest);
            const std::string body = f.compressed ? Zipped(f.content) : f.content;
            WriteFile(www() / ("resource/1.0.1/android/" + withDigest), body);
            mapping += withDigest + "," + std::to_string(f.content.size()) + "," + std::to_string(f.content.size()) + "," +
                       std::to_string(f.compressed ? body.size() : 0) + "\n";
            pathsWithDigest[f.localPath] = withDigest;
        }
        const std::string digest = Md5Utilities::GetShortDigest(mapping);
        WriteFile(www() / ("resource/1.0.1/android/mapping." + digest), mapping);
        WriteFile(www() / "resource/1.0.1/android/version.json", R"({"mappingDigest": ")" + digest + R"("})");
        mappingText = mapping;
        return digest;
    }
    fs::path www() const { return fs::path(root()) / "www"; }
    fs::path disk() const { return DownloadUtility::LocalPath(); }
    // The request paths below the server prefix, prefix dropped.
    std::vector<std::string> Files() const {
        std::vector<std::string> out;
        for (const auto& r : server->Requests()) out.push_back(r.substr(r.find('/', 1) + 1));
        return out;
    }
    // Ticks the step once a frame until it is done; false when it never was.
    bool RunStep(Downloader& step, std::chrono::milliseconds limit = std::chrono::seconds(20),
                 const std::function<void()>& eachFrame = {}) {
        return RunFramesUntil(
            [&] {
                step.Tick(0.02f);
                if (eachFrame) eachFrame();
                return step.Done;
            },
            limit, std::chrono::milliseconds(1));
    }
    Platform::Button* BoxButton(const std::string& panel, const std::string& part) {
        auto* root = UIDownload::Instance().Resource();
        auto* p = root ? TransformExtension::DeepFindEx(root->transform(), panel) : nullptr;
        auto* t = p ? TransformExtension::DeepFindEx(p, part) : nullptr;
        return t ? t->gameObject()->GetComponent<Platform::Button>() : nullptr;
    }
    bool Saw(const std::string& prefix) const {
        for (const auto& l : lines)
            if (l.rfind(prefix, 0) == 0) return true;
        return false;
    }

    std::shared_ptr<Platform::FakeHost> host;
    std::unique_ptr<TestSupport::FaultServer> server;
    std::vector<std::string> lines;
    std::map<std::string, std::string> pathsWithDigest;
    std::string mappingText;
};

// ---- pre-download

TEST_F(LauncherDownloadTest, PreDownloadFetchesTheFiveFilesInOrderAndAddsTheMapping) {
    Product(kConfigOn);
    const std::string digest = Resources({{"ui/a.ab", "aaa"}, {"ui/b.ab", "bbbb"}});
    Servers(1);
    auto step = std::make_shared<PreDownloader>("zh_cn");
    ASSERT_TRUE(RunStep(*step));
    EXPECT_FALSE(step->Error);
    EXPECT_EQ(step->phase, DownloadPhase::Done);
    EXPECT_EQ(Files(), (std::vector<std::string>{kProduct.substr(1) + "config.json", kProduct.substr(1) + "servernotice.json",
                                                 kProduct.substr(1) + "updatenotice.json", kResource.substr(1) + "version.json",
                                                 kResource.substr(1) + "mapping." + digest}));
    EXPECT_EQ(ReadFile(disk() / ("mapping." + digest)), mappingText);
    EXPECT_EQ(ReadFile(disk() / "version.json"), ReadFile(www() / "resource/1.0.1/android/version.json"));
    MappingItemPtr item;
    ASSERT_TRUE(LoadResourceUrlUtils::GetResourceMapping().TryGetMappingItem("ui/b.ab", item));
    EXPECT_EQ(item->LoadType, LoadType::Disk);
    EXPECT_EQ(NoticeFileTools::Instance().GetNoticeFile()->NoticeTitle, "t");
    EXPECT_TRUE(UpdateNoticeFileTools::Instance().GetUpdateNoticeFile()->ShowNotice);
    EXPECT_EQ(ConfigFileTools::Instance().GetConfigFile().ServerVersion, "9");
}

TEST_F(LauncherDownloadTest, WithoutResourceUpdatesThreeFilesAndNoMapping) {
    Product(kConfigOff);
    Resources({{"ui/a.ab", "aaa"}});
    Servers(1);
    auto step = std::make_shared<PreDownloader>("en_us");
    ASSERT_TRUE(RunStep(*step));
    EXPECT_FALSE(step->Error);
    EXPECT_EQ(server->Requests().size(), 3u);
    EXPECT_EQ(LoadResourceUrlUtils::GetResourceMapping().Count(), 0);
}

TEST_F(LauncherDownloadTest, AMappingOnDiskIsUsedOnlyWhenItsContentMatches) {
    Product(kConfigOn);
    const std::string digest = Resources({{"ui/a.ab", "aaa"}});
    Servers(1);
    WriteFile(disk() / ("mapping." + digest), mappingText);
    auto step = std::make_shared<PreDownloader>("zh_cn");
    bool doneOnVersionTick = false;
    ASSERT_TRUE(RunStep(*step, std::chrono::seconds(20), [&] {
        if (step->phase == DownloadPhase::Done && !step->Done) doneOnVersionTick = true;
    }));
    EXPECT_TRUE(doneOnVersionTick) << "Done in the tick that found the mapping";
    EXPECT_EQ(server->RequestCount("/s1" + kResource + "mapping." + digest), 0);
    EXPECT_EQ(LoadResourceUrlUtils::GetResourceMapping().Count(), 1);

    // Wrong content: deleted and fetched again.
    Reset();
    Servers(1);
    WriteFile(disk() / ("mapping." + digest), "tampered");
    auto again = std::make_shared<PreDownloader>("zh_cn");
    ASSERT_TRUE(RunStep(*again));
    EXPECT_FALSE(again->Error);
    EXPECT_EQ(server->RequestCount("/s1" + kResource + "mapping." + digest), 1);
    EXPECT_EQ(ReadFile(disk() / ("mapping." + digest)), mappingText);
}

TEST_F(LauncherDownloadTest, ANewDigestDeletesTheOldMappingAndReplacesTheVersionFile) {
    Product(kConfigOn);
    const std::string digest = Resources({{"ui/a.ab", "new"}});
    Servers(1);
    WriteFile(disk() / "mapping.0bad", "old rows");
    WriteFile(disk() / "version.json", R"({"mappingDigest": "0bad"})");
    auto step = std::make_shared<PreDownloader>("zh_cn");
    ASSERT_TRUE(RunStep(*step));
    EXPECT_TRUE(log().Contains("Delete old mapping file mapping.0bad"));
    EXPECT_FALSE(fs::exists(disk() / "mapping.0bad"));
    EXPECT_EQ(ReadFile(disk() / "version.json"), R"({"mappingDigest": ")" + digest + R"("})");
}

TEST_F(LauncherDownloadTest, ThreeDeadServersGetThirtyOneConfigRequestsThenTheBoxQuits) {
    Servers(3);
    UIDownload::Instance().Show();
    auto step = std::make_shared<PreDownloader>("zh_cn");
    ASSERT_TRUE(RunStep(*step, std::chrono::seconds(30)));
    EXPECT_TRUE(step->Error);
    const auto requests = server->Requests();
    ASSERT_EQ(requests.size(), 31u);
    for (size_t i = 0; i < requests.size(); ++i)
        EXPECT_EQ(requests[i], "/s" + std::to_string(i % 3 + 1) + kProduct + "config.json") << i;
    size_t retries = 0;
    for (const auto& m : log().Messages())
        if (m.find("Retry to download config file " + server->Url("/s1" + kProduct + "config.json")) != std::string::npos) ++retries;
    EXPECT_EQ(retries, 30u);
    EXPECT_TRUE(log().Contains("Try too many times!"));
    EXPECT_TRUE(Saw("message box: " + UILocaleConfig::NetErrorTitle()));
    auto* ok = BoxButton("MessageBox", "confirm_button");
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->Click());
    EXPECT_TRUE(Platform::Application::quitRequested());
}

TEST_F(LauncherDownloadTest, AVersionFileWithoutAUsableDigestFailsTheStep) {
    Product(kConfigOn);
    Resources({{"ui/a.ab", "aaa"}});
    for (const std::string version : {R"({"mappingDigest": "../x"})", "{broken"}) {
        SCOPED_TRACE(version);
        Reset();
        server = std::make_unique<TestSupport::FaultServer>(root() + "/www");
        Servers(1);
        fs::remove_all(disk());
        WriteFile(www() / "resource/1.0.1/android/version.json", version);
        auto step = std::make_shared<PreDownloader>("zh_cn");
        ASSERT_TRUE(RunStep(*step));
        EXPECT_TRUE(step->Error);
        EXPECT_TRUE(log().Contains("[_OnCommonFileDownloadCompleted()] Exception="));
        EXPECT_TRUE(log().Contains("Url = " + server->Url("/s1" + kResource + "version.json")));
        EXPECT_FALSE(fs::exists(disk() / "version.json"));
        EXPECT_EQ(server->Requests().size(), 4u) << "no mapping request";
    }
}

TEST_F(LauncherDownloadTest, AMappingBodyThatMissesItsDigestIsFetchedFromTheNextServer) {
    Product(kConfigOn);
    const std::string digest = Resources({{"ui/a.ab", "aaa"}});
    Servers(2);
    server->SetBody("/s1" + kResource + "mapping." + digest, "ui/evil.ab,1,1,0\n");
    auto step = std::make_shared<PreDownloader>("zh_cn");
    ASSERT_TRUE(RunStep(*step));
    EXPECT_FALSE(step->Error);
    EXPECT_EQ(server->RequestCount("/s2" + kResource + "mapping." + digest), 1);
    EXPECT_TRUE(log().Contains("Retry to download mapping file " + server->Url("/s2" + kResource + "mapping." + digest) + "!"));
    EXPECT_EQ(ReadFile(disk() / ("mapping." + digest)), mappingText);
    MappingItemPtr item;
    EXPECT_FALSE(LoadResourceUrlUtils::GetResourceMapping().TryGetMappingItem("ui/evil.ab", item));
}

TEST_F(LauncherDownloadTest, AnEmptyBodyWithoutErrorEndsThePreDownloadAsAFailure) {
    Product(kConfigOn);
    Servers(1);
    server->SetBody("/s1" + kProduct + "config.json", "");
    auto step = std::make_shared<PreDownloader>("zh_cn");
    ASSERT_TRUE(RunStep(*step));
    EXPECT_TRUE(step->Error);
    EXPECT_TRUE(log().Contains("Download file error! url=" + server->Url("/s1" + kProduct + "config.json")));
}


// ---- application version check

TEST_F(LauncherDownloadTest, TheVersionCheckPassesEqualOrMissingVersionsAndSendsOthersToTheStore) {
    Servers(1);
    struct Case {
        const char* configured;
        bool update;
    };
    for (const Case& c : {Case{"p1", false}, Case{"", false}, Case{"P1", true}}) {
        SCOPED_TRACE(c.configured);
        ConfigFileTools::Instance().CreateConfigFile(std::string(R"({"product": {"productVersion": ")") + c.configured +
                                                     R"(", "productPath": "https://store.example/app"}})");
        auto step = std::make_shared<DownloadApp>();
        EXPECT_TRUE(step->NeedUpdateApp());
        step->Tick(0.02f);
        EXPECT_EQ(step->phase, DownloadPhase::AppDownloading);
        EXPECT_TRUE(log().Contains(std::string("BuiltIn Product Version p1,Config Product Version ") + c.configured));
        EXPECT_EQ(step->NeedUpdateApp(), c.update);
        EXPECT_EQ(step->Done, !c.update);
        step->Tick(0.02f);  // the check runs once
        EXPECT_EQ(step->Done, !c.update);
    }
    EXPECT_TRUE(Saw("message box: " + UILocaleConfig::GoAppStore() + " [" + UILocaleConfig::OKButton() + "]"));
}

TEST_F(LauncherDownloadTest, TheStoreButtonOpensOnlyWebAddressesOnAndroidAndQuits) {
    Servers(1);
    UIDownload::Instance().Show();
    struct Case {
        Platform::RuntimePlatform platform;
        const char* path;
        bool opens;
        bool quits;
    };
    const std::vector<Case> cases = {
        {Platform::RuntimePlatform::Android, "https://store.example/app", true, true},
        {Platform::RuntimePlatform::Android, "file:///x", false, true},
        {Platform::RuntimePlatform::IPhonePlayer, "https://store.example/app", false, true},
        {Platform::RuntimePlatform::WindowsPlayer, "https://store.example/app", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Platform::Application::ResetForTests();
        // Back under the test's own root: the default one is relative to the working folder.
        Platform::Application::SetRoot(root());
        Platform::Application::SetPlatform(c.platform);
        OS::ResetForTests();
        Platform::HostBridge::ResetForTests();
        ConfigFileTools::Instance().CreateConfigFile(std::string(R"({"product": {"productVersion": "p2", "productPath": ")") + c.path + R"("}})");
        auto step = std::make_shared<DownloadApp>();
        step->Tick(0.02f);
        auto* ok = BoxButton("MessageBox", "confirm_button");
        ASSERT_NE(ok, nullptr);
        EXPECT_TRUE(ok->Click());
        EXPECT_EQ(Platform::HostBridge::OpenedUrls(), c.opens ? std::vector<std::string>{c.path} : std::vector<std::string>{});
        EXPECT_EQ(Platform::Application::quitRequested(), c.quits);
        EXPECT_FALSE(step->Done) << "the launcher stays behind the box";
    }
}

// ---- resource download

class ResourceDownloadTest : public LauncherDownloadTest {
protected:
    // The server's tree of `files`, its mapping added as the pre-download does.
    void Mapped(const std::vector<ResFile>& files, int servers = 1) {
        Product(kConfigOn);
        Resources(files);
        Servers(servers);
        ConfigFileTools::Instance().CreateConfigFile(kConfigOn);
        LoadResourceUrlUtils::GetResourceMapping().AddMappingData(mappingText, LoadType::Disk);
        UIDownload::Instance().Show();
    }
    static std::vector<ResFile> Numbered(int n, size_t size = 100) {
        std::vector<ResFile> files;
        for (int i = 0; i < n; ++i) files.push_back({"ui/f" + std::to_string(i) + ".ab", std::string(size, static_cast<char>('a' + i))});
        return files;
    }
    // Ticks until the prompt is up and confirms it.
    void Confirm(ResourceDownloader& step) {
        step.Tick(0.02f);
        ASSERT_EQ(step.phase, DownloadPhase::PrepareDownloadResources);
        auto* ok = BoxButton("MessageBoxCancel", "confirm_button");
        ASSERT_NE(ok, nullptr);
        ASSERT_TRUE(ok->Click());
    }
};

TEST_F(ResourceDownloadTest, FiveRequestsAtATimeAndAllFilesStoredWithTheirDigests) {
    // Large enough that a held reply stays well inside its time-out (size / 400 KiB + 1 s).
    const auto files = Numbered(7, 2 << 20);
    Mapped(files);
    // Every reply is held and let go one at a time, each once the step has seen the one
    // before end, so no two end in one frame however loaded the machine is.
    std::set<std::string> held;
    for (const auto& f : files) {
        const std::string path = "/s1" + kResource + pathsWithDigest[f.localPath];
        server->Hold(path);
        held.insert(path);
    }
    auto step = std::make_shared<ResourceDownloader>();
    Confirm(*step);
    step->Tick(0.02f);
    EXPECT_EQ(step->phase, DownloadPhase::ResourcesDownloading);
    EXPECT_EQ(step->InFlight(), 5) << "five requests in the first step";
    std::vector<int> inFlight;
    int released = 0, ended = 0, last = step->InFlight();
    ASSERT_TRUE(RunStep(*step, std::chrono::seconds(60), [&] {
        const int now = step->InFlight();
        inFlight.push_back(now);
        if (now < last) ended += last - now;
        last = now;
        if (ended < released) return;
        for (const auto& path : server->Requests()) {
            if (held.erase(path) == 0) continue;
            server->Release(path);
            ++released;
            break;
        }
    }));
    EXPECT_EQ(released, 7);
    EXPECT_EQ(ended, 7);
    // The sixth starts in the first step after a completion.
    const auto first = std::find(inFlight.begin(), inFlight.end(), 4);
    ASSERT_NE(first, inFlight.end());
    ASSERT_NE(first + 1, inFlight.end());
    EXPECT_EQ(*(first + 1), 5);
    EXPECT_EQ(*std::max_element(inFlight.begin(), inFlight.end()), 5);
    EXPECT_FALSE(step->Error);
    for (const auto& f : files) {
        const std::string stored = ReadFile(disk() / pathsWithDigest[f.localPath]);
        EXPECT_EQ(stored, f.content) << f.localPath;
    }
    EXPECT_TRUE(log().Contains("Download all resources completed!"));
    EXPECT_FALSE(fs::exists(DownloadUtility::DownloadedResourceFileRecord())) << "the record goes at the end of the pass";
    EXPECT_TRUE(Saw("download_tips_text: " + UILocaleConfig::ResourceDownloaded()));
}

TEST_F(ResourceDownloadTest, TheRecordCountsFinishedFilesAndThePromptOffersTheRest) {
    const auto files = Numbered(10);
    Mapped(files);
    std::string record;
    for (int i = 0; i < 3; ++i) {
        const fs::path p = disk() / pathsWithDigest[files[i].localPath];
        WriteFile(p, files[i].content);
        record += p.string() + "\n";
    }
    WriteFile(DownloadUtility::DownloadedResourceFileRecord(), record);
    auto step = std::make_shared<ResourceDownloader>();
    step->Tick(0.02f);
    EXPECT_TRUE(log().Contains("NeedDownloadFileCount : 10     AlreadyDownloadedFileCount : 3"));
    EXPECT_TRUE(log().Contains("NeedDownloadSize : 1000     AlreadyDownloadedSize : 300"));
    EXPECT_TRUE(log().Contains("DownloadSize :700 B"));
    EXPECT_TRUE(Saw("confirm box: " + Platform::Format(UILocaleConfig::DownloadSizeDesc(), 700, "B") + " [" +
                    UILocaleConfig::OKButton() + "] [" + UILocaleConfig::CancelButton() + "]"));
}

TEST_F(ResourceDownloadTest, SizesChooseTheirUnitByTheTotalNeed) {
    Mapped({{"ui/big.bin", std::string(1048576, 'm')}});
    auto step = std::make_shared<ResourceDownloader>();
    step->Tick(0.02f);
    EXPECT_TRUE(log().Contains("DownloadSize :1 MB"));
    EXPECT_EQ(ResourceDownloader::_CalRawTimeout(1000000), 3);
    Confirm(*step);
    step->Tick(0.02f);
    ASSERT_EQ(step->CurrentRequests().size(), 1u);
    auto* sync = dynamic_cast<VantorSyncWebRequest*>(step->CurrentRequests()[0].get());
    ASSERT_NE(sync, nullptr);
    EXPECT_EQ(sync->EngineRequest()->timeout, 1048576 / 409600 + 1);
}

TEST_F(ResourceDownloadTest, ZippedItemsAreStoredPlainAndACorruptZipFailsItsItem) {
    Mapped({{"data/a.bytes", std::string(500, 'z'), true}, {"data/b.bytes", "plain b", true}}, 1);
    server->SetCorruptZip("/s1" + kResource + pathsWithDigest["data/b.bytes"]);
    auto step = std::make_shared<ResourceDownloader>();
    Confirm(*step);
    ASSERT_TRUE(RunStep(*step, std::chrono::seconds(30)));
    EXPECT_EQ(ReadFile(disk() / pathsWithDigest["data/a.bytes"]), std::string(500, 'z'));
    EXPECT_TRUE(step->Error);
    EXPECT_FALSE(fs::exists(disk() / pathsWithDigest["data/b.bytes"]));
    EXPECT_TRUE(log().Contains("Decompress Error ! ex="));
}

TEST_F(ResourceDownloadTest, AFileFailingEverywhereIsTriedElevenTimesThenListed) {
    Mapped({{"ui/gone.ab", "gone"}}, 2);
    fs::remove(www() / ("resource/1.0.1/android/" + pathsWithDigest["ui/gone.ab"]));
    auto step = std::make_shared<ResourceDownloader>();
    Confirm(*step);
    ASSERT_TRUE(RunStep(*step, std::chrono::seconds(30)));
    EXPECT_TRUE(step->Error);
    size_t tries = 0;
    for (const auto& r : server->Requests()) tries += r.find("gone") != std::string::npos ? 1 : 0;
    EXPECT_EQ(tries, 11u);
    EXPECT_TRUE(log().Contains("CheckResources 10 times"));
    EXPECT_TRUE(log().Contains("Download failed Resource : "));
    EXPECT_FALSE(log().Contains("Download all resources completed!"));
    EXPECT_TRUE(Saw("message box: " + UILocaleConfig::NetErrorTitle()));
}

TEST_F(ResourceDownloadTest, NothingMissingEndsAtOnceAndCancelOrNoDiskQuits) {
    const auto files = Numbered(2);
    Mapped(files);
    for (const auto& f : files) WriteFile(disk() / pathsWithDigest[f.localPath], f.content);
    auto step = std::make_shared<ResourceDownloader>();
    step->Tick(0.02f);
    EXPECT_EQ(step->phase, DownloadPhase::Done);
    EXPECT_FALSE(Saw("confirm box: "));
    for (const auto& f : files) fs::remove(disk() / pathsWithDigest[f.localPath]);

    auto cancelled = std::make_shared<ResourceDownloader>();
    cancelled->Tick(0.02f);
    auto* cancel = BoxButton("MessageBoxCancel", "cancel_button");
    ASSERT_NE(cancel, nullptr);
    EXPECT_TRUE(cancel->Click());
    EXPECT_TRUE(Platform::Application::quitRequested());
    EXPECT_EQ(server->Requests().size(), 0u);

    Platform::Application::ResetForTests();
    Platform::Application::SetPlatform(Platform::RuntimePlatform::Android);
    host->Answer("getAvailableDiskMemory", 0LL);
    auto full = std::make_shared<ResourceDownloader>();
    full->Tick(0.02f);
    EXPECT_TRUE(Saw("message box: " + UILocaleConfig::NotEnoughDisk()));
    auto* ok = BoxButton("MessageBox", "confirm_button");
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->Click());
    EXPECT_TRUE(full->Error);
    EXPECT_EQ(full->phase, DownloadPhase::Done);
    EXPECT_TRUE(Platform::Application::quitRequested());
}

TEST_F(ResourceDownloadTest, AnUnwritableDiskFolderNeverReportsSuccess) {
    Mapped({{"ui/x.ab", "xx"}});
    WriteFile(disk() / "ui", "a file where the folder should be");
    auto step = std::make_shared<ResourceDownloader>();
    Confirm(*step);
    ASSERT_TRUE(RunStep(*step, std::chrono::seconds(30)));
    EXPECT_TRUE(step->Error);
    EXPECT_TRUE(log().Contains("[ResourceDownloader] cannot write "));
    EXPECT_FALSE(log().Contains("Download all resources completed!"));
}

// The start's check of files on disk reads and removes what the mapping names; an item that names
// a place outside the disk folder (the CSV reader refuses such rows; code may still set one) must
// not make it read or remove anything there.
TEST_F(ResourceDownloadTest, TheCheckOnDiskNeverTouchesAFileOutsideTheDiskFolder) {
    Mapped(Numbered(1));
    fs::create_directories(disk());
    const fs::path victim = disk().parent_path() / "victim.1a2b.ab";
    WriteFile(victim, "other");  // its size, not its digest
    LoadResourceUrlUtils::GetResourceMapping().SetMappingItem(
        "../victim.ab", std::make_shared<MappingItem>("../victim.ab", "../victim.1a2b.ab", 5, 5, LoadType::Disk));
    auto step = std::make_shared<ResourceDownloader>();
    Confirm(*step);
    ASSERT_TRUE(RunStep(*step, std::chrono::seconds(30)));
    EXPECT_FALSE(log().Contains("victim.1a2b.ab does not hold"));
    EXPECT_EQ(ReadFile(victim), "other");
}

TEST_F(ResourceDownloadTest, EveryPassCleansUpAndProgressReadsInKilobytes) {
    const auto files = Numbered(2, 12 * 1024);
    LoadResourceUrlUtils::InitBaseUrl();  // the disk folder the clean-up scans
    Mapped(files);
    WriteFile(disk() / "ui/f0.0bad.ab", "an older version of ui/f0.ab");
    // The second reply waits until the progress of the first alone has been shown.
    const std::string second = "/s1" + kResource + pathsWithDigest[files[1].localPath];
    server->Hold(second);
    auto step = std::make_shared<ResourceDownloader>();
    Confirm(*step);
    ASSERT_TRUE(RunStep(*step, std::chrono::seconds(30), [&] {
        if (Saw("flow_text: 12.00 KB/24.00 KB")) server->Release(second);
    }));
    EXPECT_TRUE(Saw("flow_text: 12.00 KB/24.00 KB")) << [&] { std::string a; for (auto& l : lines) a += l + "\n"; return a; }();
    EXPECT_FALSE(fs::exists(disk() / "ui/f0.0bad.ab"));
    EXPECT_FALSE(fs::exists(DownloadUtility::DownloadedResourceFileRecord()));
    EXPECT_TRUE(log().Contains("SaveDefaultMappingFile"));
    EXPECT_TRUE(fs::exists(LoadResourceUrlUtils::_GetMMappingFilePath(Platform::Application::dataPath())));
}

#ifdef VANTOR_HAVE_CONTENT_SERVER
TEST_F(ResourceDownloadTest, TheDemoTreeThroughNginx) {
    const std::string content = VANTOR_CONTENT_SERVER_DIR;
    ASSERT_TRUE(fs::is_regular_file(content + "/product/p1/android/test1/config.json")) << "the demo content is not built";
    VantorTools::ContentServer nginx({content, root() + "/nginx-run"});
    ASSERT_TRUE(nginx.Start()) << nginx.Error();
    WriteFile(fs::path(root()) / "builtin/cdn_server.json",
              R"({"productVersion": "p1", "channel": "test1", "servers": [{"name": "nginx", "config_http": ")" + nginx.BaseUrl() +
                  R"(", "server_http": ")" + nginx.BaseUrl() + R"("}]})");
    DownloadUtility::Init();
    UIDownload::Instance().Show();
    auto pre = std::make_shared<PreDownloader>("zh_cn");
    ASSERT_TRUE(RunStep(*pre));
    ASSERT_FALSE(pre->Error);
    auto step = std::make_shared<ResourceDownloader>();
    Confirm(*step);
    ASSERT_TRUE(RunStep(*step, std::chrono::seconds(30)));
    EXPECT_FALSE(step->Error);
    const auto items = LoadResourceUrlUtils::GetResourceMapping().GetAllMappingItems();
    ASSERT_GT(items.Count(), 0);
    bool sawZipped = false;
    for (int i = 0; i < items.Count(); ++i) {
        const auto& item = items[i];
        const fs::path file = disk() / item->LocalPathWithDigest;
        ASSERT_TRUE(fs::is_regular_file(file)) << file;
        std::string digest;
        ApplicationPathTool::ExtractDigest(item->LocalPathWithDigest, digest);
        EXPECT_EQ(Md5Utilities::GetShortDigest(ReadFile(file)), digest) << file;
        if (item->CompressedSize > 0) sawZipped = true;
    }
    EXPECT_TRUE(sawZipped) << "the demo tree has one zipped file";
    EXPECT_TRUE(nginx.Stop());
}
#endif

}  // namespace
