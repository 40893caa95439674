// Content servers, download URLs, the launcher's files and the scripts' notice download.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "LauncherTestSupport.h"
#include "app/lua/LuaBinder.h"
#include "assets/LoadResourceUrlUtils.h"
#include "assets/launcher/CdnFileDownloader.h"
#include "assets/launcher/DownloadUtility.h"
#include "assets/launcher/LauncherFiles.h"
#include "assets/launcher/UIDownload.h"
#include "assets/launcher/UILocaleConfig.h"
#include "engine/OS.h"
#include "engine/TransformExtension.h"
#include "platform/ui/Button.h"
#include "client/EntryHooks.h"
#include "client/GameSetting.h"
#include "platform/Application.h"
#include "platform/Exception.h"
#include "platform/PlayerPrefs.h"
#include "platform/assets/Resources.h"
#include "platform/lua/LuaState.h"
#include "testsupport/EngineTest.h"
#include "testsupport/FaultServer.h"

namespace {

using namespace VantorEngine;
using LauncherTest::RunFramesUntil;
using LauncherTest::WriteFile;
namespace fs = std::filesystem;

// The unknown key "extra" at the end is there on purpose: the model must skip it on reading and
// leave it out of ToJson. Both language blocks are filled with different texts, so a title tells
// which block was chosen.
const char* kNotice = R"({"showNotice": true, "killApp": true, "openServerDate": "d", "openServerTime": "t",
  "en_us": {"noticeTail": "tail", "noticeText": "text", "noticeTitle": "Title", "btnText": "OK"},
  "zh_cn": {"noticeTail": "尾", "noticeText": "文", "noticeTitle": "公告", "btnText": "好"}, "extra": 1})";

// The tools under test are process-wide singletons and static classes, so the fixture clears them
// on both sides of a test and gives each one its own built-in folder below root().
class LauncherFilesTest : public TestSupport::EngineTest {
protected:
    // The base class goes first and Reset comes before the test's own folder is set. A test that
    // needs the shipped data calls SetFolder again with VANTOR_BUILTIN_DIR.
    void SetUp() override {
        EngineTest::SetUp();
        Reset();
        Platform::Resources::SetFolder(root() + "/builtin");
    }
    // The launcher's state is cleared before the base class tears down the engine it was used
    // with, the reverse of SetUp.
    void TearDown() override {
        Reset();
        EngineTest::TearDown();
    }
    // A launcher singleton or static helper that a test here changes belongs in this list. Left
    // out, its server index, URLs, models or flags would leak into the next test and make results
    // depend on the order of running.
    static void Reset() {
        CdnServerFileTools::Instance().ResetForTests();
        DownloadUtility::ResetForTests();
        ConfigFileTools::Instance().ResetForTests();
        NoticeFileTools::Instance().ResetForTests();
        UpdateNoticeFileTools::Instance().ResetForTests();
        ResourceVersionFileTools::Instance().ResetForTests();
        Client::CdnFileDownloader::ResetForTests();
        Client::GameSetting::Instance().ResetForTests();
        LoadResourceUrlUtils::ResetForTests();
        OS::ResetForTests();
    }
    // OS is reset after the platform is set, the order the iOS and Windows steps below use too.
    // Tests call this before DownloadUtility::Init, since the product URL then carries the
    // "android" segment.
    static void UseAndroid() {
        Platform::Application::SetPlatform(Platform::RuntimePlatform::Android);
        OS::ResetForTests();
    }
    // The built-in server list with these (name, base URL) servers.
    void Servers(const std::vector<std::pair<std::string, std::string>>& servers) {
        // Names and URLs are pasted into the JSON without escaping, so they must hold no quotes or
        // backslashes. The same URL serves as config_http and server_http, which lets one pair
        // drive both product and resource URLs. An empty vector gives "servers": [], still valid
        // JSON.
        std::string list;
        for (const auto& [name, url] : servers) {
            if (!list.empty()) list += ",";
            list += R"({"name": ")" + name + R"(", "config_http": ")" + url + R"(", "server_http": ")" + url + R"("})";
        }
        WriteFile(fs::path(root()) / "builtin/cdn_server.json",
                  R"({"productVersion": "p1", "channel": "test1", "servers": [)" + list + "]}");
        // Resources is reset after the file is rewritten and then pointed at the folder again, so
        // a second call within one test works with the new list. DownloadUtility does not pick the
        // list up until Init runs.
        Platform::Resources::ResetForTests();
        Platform::Resources::SetFolder(root() + "/builtin");
    }
    // GetServer returns null when the list has no server, so a placeholder keeps the comparison
    // from dereferencing it.
    std::string CurrentName() {
        const CdnServer* s = CdnServerFileTools::Instance().GetServer();
        return s ? s->name : "<none>";
    }
};

TEST_F(LauncherFilesTest, ServerChangesGoRoundTheListAndCountThePasses) {
    Servers({{"A", "http://a"}, {"B", "http://b"}});
    UseAndroid();
    DownloadUtility::Init();
    EXPECT_EQ(CurrentName(), "A");
    std::vector<std::string> picked;
    // Starting at A, the three changes go to B, wrap to A and go to B again. That is three steps
    // over two servers, so one full pass is counted, not two.
    for (int i = 0; i < 3; ++i) {
        DownloadUtility::ChangeServerUrl();
        picked.push_back(CurrentName());
    }
    EXPECT_EQ(picked, (std::vector<std::string>{"B", "A", "B"}));
    EXPECT_EQ(CdnServerFileTools::Instance().GetNextTimes(), 3);
    EXPECT_EQ(CdnServerFileTools::Instance().GetCircle(), 1);
    // Both URLs moved with the server.
    EXPECT_EQ(DownloadUtility::GetProductUrl("config.json"), "http://b/product/p1/android/test1/config.json");
    // No config file has been created, so the resource version is empty and its segment collapses
    // to the double slash in the expected URL.
    EXPECT_EQ(DownloadUtility::GetResourceUrl("version.json"), "http://b/resource//android/version.json");

    // A new Load starts afresh.
    DownloadUtility::Init();
    EXPECT_EQ(CurrentName(), "A");
    EXPECT_EQ(CdnServerFileTools::Instance().GetCircle(), 0);

    // With a single server each change wraps straight back to it, so every step completes a pass
    // and the circle count equals the number of changes.
    Servers({{"only", "http://o"}});
    DownloadUtility::Init();
    for (int i = 1; i <= 3; ++i) {
        DownloadUtility::ChangeServerUrl();
        EXPECT_EQ(CurrentName(), "only");
        EXPECT_EQ(CdnServerFileTools::Instance().GetCircle(), i);
    }
}

TEST_F(LauncherFilesTest, AnEmptyListHasNoServerAndKeepsTheUrls) {
    Servers({});
    DownloadUtility::Init();
    EXPECT_TRUE(log().Contains("DownloadUtility._SetServerUrl failed!"));
    EXPECT_TRUE(log().Contains("DownloadUtility._SetProductUrl failed! no server"));
    // Index 0 is already past the end of a list of length 0, so the change is refused with a log
    // line and GetServer stays null.
    DownloadUtility::ChangeServerUrl();
    EXPECT_TRUE(log().Contains("index(0) >= _servers.Count(0)"));
    EXPECT_EQ(CdnServerFileTools::Instance().GetServer(), nullptr);
    // Before any server was accepted a URL is the bare file name.
    EXPECT_EQ(DownloadUtility::GetProductUrl("config.json"), "config.json");

    // Empty base URLs of an entry keep the previous ones, each with its own line.
    WriteFile(fs::path(root()) / "builtin/cdn_server.json",
              R"({"productVersion": "p1", "channel": "test1", "servers": [{"name": "A", "config_http": "http://a", "server_http": "http://a"}, {"name": "B"}]})");
    // This entry list is written by hand because Servers() fills in both URLs for each entry,
    // while server B must lack them. The same reset and SetFolder pair as in Servers() follows.
    Platform::Resources::ResetForTests();
    Platform::Resources::SetFolder(root() + "/builtin");
    UseAndroid();
    DownloadUtility::Init();
    DownloadUtility::ChangeServerUrl();
    EXPECT_TRUE(log().Contains("DownloadUtility._SetServerUrl serverHttp is null or empty!"));
    EXPECT_TRUE(log().Contains("DownloadUtility._SetProductUrl configHttp is null or empty!"));
    EXPECT_EQ(DownloadUtility::GetProductUrl("config.json"), "http://a/product/p1/android/test1/config.json");
}

TEST_F(LauncherFilesTest, UrlsFollowTheTargetAndTheConfiguration) {
    // The server supplies just a base URL and port here; the test compares URL strings and
    // downloads nothing.
    TestSupport::FaultServer server(root());
    Servers({{"s1", server.BaseUrl() + "/s1"}});
    UseAndroid();
    DownloadUtility::Init();
    EXPECT_TRUE(log().Contains("productVersion : p1"));
    EXPECT_TRUE(log().Contains("channel : test1"));
    EXPECT_EQ(ConfigFileTools::Instance().ConfigFileUrl(),
              "http://127.0.0.1:" + std::to_string(server.port()) + "/s1/product/p1/android/test1/config.json");
    EXPECT_EQ(NoticeFileTools::Instance().NoticeFileUrl(), server.Url("/s1/product/p1/android/test1/servernotice.json"));
    // A product URL turns backslashes in the file name into slashes. The resource URL checked
    // further down keeps them as given, so the two functions are not interchangeable for
    // Windows-style names.
    EXPECT_EQ(DownloadUtility::GetProductUrl("a\\b.json"), server.Url("/s1/product/p1/android/test1/a/b.json"));

    // The resource version 1.0.1 from this config becomes a segment of the resource URLs from here
    // on. Product URLs take their version from the server list instead.
    ConfigFileTools::Instance().CreateConfigFile(R"({"resource": {"resourceUpdate": true, "resourceVersion": "1.0.1"}})");
    EXPECT_EQ(ResourceVersionFileTools::Instance().ResourceVersionFileUrl(),
              server.Url("/s1/resource/1.0.1/android/version.json"));
    EXPECT_EQ(DownloadUtility::GetResourceUrl("ui\\x.ab"), server.Url("/s1/resource/1.0.1/android/ui\\x.ab"));
    EXPECT_EQ(ResourceVersionFileTools::Instance().LocalFullPath(),
              LoadResourceUrlUtils::DefaultBasePath() + "/version.json");
    EXPECT_EQ(DownloadUtility::DownloadedResourceFileRecord(),
              LoadResourceUrlUtils::DefaultBasePath() + "/downloadedResourceFileRecord.txt");

    // iOS names its own folder; a desktop player has no platform segment at all.
    Platform::Application::SetPlatform(Platform::RuntimePlatform::IPhonePlayer);
    OS::ResetForTests();
    // Init has to run again after a platform change, as the platform segment is part of the URLs
    // it sets up.
    DownloadUtility::Init();
    EXPECT_EQ(DownloadUtility::GetProductUrl("x"), server.Url("/s1/product/p1/ios/test1/x"));
    Platform::Application::SetPlatform(Platform::RuntimePlatform::WindowsPlayer);
    OS::ResetForTests();
    DownloadUtility::Init();
    // The missing platform leaves its separators in place, hence the double slash between p1 and
    // test1.
    EXPECT_EQ(DownloadUtility::GetProductUrl("config.json"), server.Url("/s1/product/p1//test1/config.json"));
}

TEST_F(LauncherFilesTest, TheShippedServerListNamesTheDemoProduct) {
    Platform::Resources::SetFolder(VANTOR_BUILTIN_DIR);
    // Load is called directly, without DownloadUtility::Init, as this test looks at the parsed
    // list and not at URLs.
    CdnServerFileTools::Instance().Load();
    const CdnServersFile* file = CdnServerFileTools::Instance().GetCdnServersFile();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->ProductVersion, "p1");
    EXPECT_EQ(file->Channel, "test1");
    ASSERT_EQ(file->Servers.size(), 1u);
    EXPECT_NE(file->Servers[0].config_http.find("127.0.0.1"), std::string::npos);
    // Without a list the product defaults hold.
    CdnServerFileTools::Instance().ResetForTests();
    // The defaults equal the values in the shipped file, so it is the reset just before that makes
    // these two lines a check of the defaults.
    EXPECT_EQ(CdnServerFileTools::Instance().ProductVersion(), "p1");
    EXPECT_EQ(CdnServerFileTools::Instance().Channel(), "test1");
}

TEST_F(LauncherFilesTest, ModelsReadDefaultsRefuseWrongTypesAndWriteTheirKeyOrder) {
    // Missing blocks and fields fall back to false, empty or zero, and an unknown key is skipped
    // whatever its type, here an array.
    ConfigFile noResource(R"({"gm": true, "serverVersion": "9", "unknown": [1, 2], "product": {"productVersion": "p2"}})");
    EXPECT_TRUE(noResource.Gm);
    EXPECT_FALSE(noResource.ResourceUpdate);
    EXPECT_TRUE(noResource.ResourceVersion.empty());
    EXPECT_EQ(noResource.ProductVersion, "p2");
    EXPECT_TRUE(noResource.NoticePaths.empty());
    // ToJson writes every field, set or not, in a fixed order that does not follow the input:
    // "product" came last in the text but stands before "resource".
    EXPECT_EQ(noResource.ToJson(),
              R"({"gm":true,"serverListRefreshTime":0.0,"serverVersion":"9","noticePaths":[],"serverListPaths":[],)"
              R"("product":{"productPath":"","productVersion":"p2"},"resource":{"resourceUpdate":false,"resourceVersion":""}})");

    for (const char* bad : {R"({"gm": "yes"})", R"({"resource": {"resourceVersion": 101}})", R"({"noticePaths": "a"})",
                            "[1]", "{oops", "", R"({"serverListRefreshTime": 1e39})", R"({"serverListRefreshTime": -1e39})"}) {
        SCOPED_TRACE(bad);
        // The cases cover a wrong type for a known field, a root that is no object, broken or
        // empty text, and numbers outside the range of float, whose largest value is about 3.4e38.
        // The constructor throws on empty text, whereas CreateConfigFile logs it and returns.
        EXPECT_THROW(ConfigFile{std::string(bad)}, Platform::FormatException);
    }
    // The 300 nested arrays sit under an unknown key, so the depth limit holds for skipped values
    // too, not just for fields the model reads.
    const std::string deep = R"({"gm": true, "unknown": )" + std::string(300, '[') + std::string(300, ']') + "}";
    EXPECT_THROW(ConfigFile{deep}, Platform::FormatException) << "nested past the limit";
    // Numbers past the field's type are refused rather than wrapped; those within it still read.
    for (const char* bad : {R"({"servers": [{"port": 4294968296}]})", R"({"servers": [{"id": 1e87}]})",
                            R"({"servers": [{"weight": -2147483649}]})", R"({"servers": [{"show_id": 18446744073709551615}]})",
                            R"({"servers": [{"server_id": 2147483648.0}]})", R"({"servers": [{"server_status": -1e300}]})"}) {
        SCOPED_TRACE(bad);
        // Wrapping would give believable values: 4294968296 is 2^32 + 1000 and would turn into
        // port 1000, and -2147483649 would turn into 2147483647. The limit also holds for numbers
        // written with a fraction or exponent, such as 2147483648.0.
        EXPECT_THROW(ServerListFile{std::string(bad)}, Platform::FormatException);
    }
    // The outermost int values are accepted, and a fraction such as 7.9 in an int field does not
    // make the file fail.
    EXPECT_EQ(ServerListFile{std::string(R"({"servers": [{"port": 2147483647, "id": -2147483648, "weight": 7.9}]})")}
                  .Json.servers.at(0).port,
              2147483647);
    EXPECT_EQ(ConfigFile{std::string(R"({"serverListRefreshTime": 3e38})")}.ServerListRefreshTime, 3e38f);

    NoticeFile notice{std::string(kNotice)};
    EXPECT_EQ(notice.ToJson(),
              R"({"showNotice":true,"killApp":true,"openServerDate":"d","openServerTime":"t",)"
              R"("en_us":{"noticeTail":"tail","noticeText":"text","noticeTitle":"Title","btnText":"OK"},)"
              R"("zh_cn":{"noticeTail":"尾","noticeText":"文","noticeTitle":"公告","btnText":"好"}})");
    // The update notice writes its block as title, tail, text, while the notice file above uses
    // tail, text, title, button. The absent en_us block still appears, with empty strings.
    UpdateNoticeFile update{std::string(R"({"showNotice": true, "zh_cn": {"noticeTitle": "t"}})")};
    EXPECT_EQ(update.ToJson(), R"({"showNotice":true,"en_us":{"noticeTitle":"","noticeTail":"","noticeText":""},)"
                               R"("zh_cn":{"noticeTitle":"t","noticeTail":"","noticeText":""}})");
    // The input has "servers" before "channel" and server_http before name, so a model that echoed
    // its input order would fail here.
    CdnServersFile servers{std::string(R"({"servers": [{"server_http": "s", "name": "n"}], "channel": "c"})")};
    EXPECT_EQ(servers.ToJson(),
              R"({"productVersion":"","channel":"c","servers":[{"name":"n","config_http":"","server_http":"s"}]})");
    EXPECT_EQ(ResourceVersionFile{std::string(R"({"mappingDigest": "ab12"})")}.ToJson(), R"({"mappingDigest":"ab12"})");
    ServerListFile list{std::string(R"({"servers": [{"id": 3, "ip": "127.0.0.1", "port": 9, "is_open": true}]})")};
    EXPECT_EQ(list.ToJson(),
              R"({"servers":[{"id":3,"ip":"127.0.0.1","port":9,"is_new":false,"is_open":true,"is_recommend":false,)"
              R"("is_show":false,"show_id":0,"weight":0,"name":"","server_id":0,"server_status":0,"server_suffix":0}]})");

    ResourceVersionFile version{std::string(R"({"mappingDigest": "ab12"})")};
    fs::create_directories(root());
    // The file must hold exactly the compact JSON, without a byte order mark or trailing newline,
    // since the whole content is compared.
    version.WriteTo(root() + "/version.json");
    std::ifstream in(root() + "/version.json");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), R"({"mappingDigest":"ab12"})");
}

TEST_F(LauncherFilesTest, LanguagesChooseTheirBlockAndEverythingElseIsChinese) {
    NoticeFile notice{std::string(kNotice)};
    UpdateNoticeFile update{std::string(R"({"en_us": {"noticeTitle": "E"}, "zh_cn": {"noticeTitle": "Z"}})")};
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"en_us", "Title"}, {"zh_cn", "公告"}, {"none", "公告"}, {"fr_fr", "公告"}, {"", "公告"}};
    for (const auto& [language, title] : cases) {
        SCOPED_TRACE(language);
        // SetLanguage copies the chosen block into the flat fields such as NoticeTitle. It is
        // called repeatedly on the same object, so both blocks must survive each switch. Unknown
        // codes, "none" and the empty string all take zh_cn.
        notice.SetLanguage(language);
        EXPECT_EQ(notice.NoticeTitle, title);
        update.SetLanguage(language);
        EXPECT_EQ(update.NoticeTitle, language == "en_us" ? "E" : "Z");
    }
    // The loop ended on the empty language, which left the Chinese texts in the fields, so English
    // has to be chosen again before they are checked.
    notice.SetLanguage("en_us");
    EXPECT_EQ(notice.BtnText, "OK");
    EXPECT_EQ(notice.NoticeTail, "tail");
    EXPECT_EQ(notice.NoticeText, "text");
}

TEST_F(LauncherFilesTest, ToolsKeepTheLastGoodModelAndOneScriptCopy) {
    auto& config = ConfigFileTools::Instance();
    EXPECT_FALSE(config.GetConfigFile().ResourceUpdate);
    config.CreateConfigFile(R"({"resource": {"resourceUpdate": true, "resourceVersion": "1.0.1"}})");
    // Empty text is logged and dropped before it can replace the model, so an empty download does
    // not switch resource updates off or lose version 1.0.1.
    config.CreateConfigFile("");
    EXPECT_TRUE(log().Contains("config file bytes is null"));
    EXPECT_TRUE(config.GetConfigFile().ResourceUpdate);
    EXPECT_EQ(config.GetConfigFile().ResourceVersion, "1.0.1");

    auto& notices = NoticeFileTools::Instance();
    notices.CreateNoticeFile("zh_cn", kNotice);
    // The returned pointer is kept to prove below that later notices refill this same object. A
    // script that holds the copy therefore sees new values without fetching it again.
    auto copy = notices.GetNoticeFile2Lua();
    EXPECT_EQ(copy->NoticeTitle(), "公告");
    EXPECT_TRUE(copy->KillApp());
    notices.CreateNoticeFile("en_us", R"({"en_us": {"noticeTitle": "Later"}})");
    // The config step above already logged the same line, so without clearing the log the next
    // check would pass on the old entry.
    log().Clear();
    notices.CreateNoticeFile("en_us", "");
    EXPECT_TRUE(log().Contains("config file bytes is null"));
    auto again = notices.GetNoticeFile2Lua();
    EXPECT_EQ(again, copy);
    EXPECT_EQ(again->NoticeTitle(), "Later");
    // The later notice has no killApp key, so the value falls back to false. Refilling the copy
    // replaces all fields rather than merging over the earlier true.
    EXPECT_FALSE(again->KillApp());

    auto& updates = UpdateNoticeFileTools::Instance();
    // "none" selects the Chinese block, which is why the text is "z" although no English block
    // exists.
    updates.CreateUpdateNoticeFile("none", R"({"showNotice": true, "zh_cn": {"noticeText": "z"}})");
    EXPECT_EQ(updates.GetUpdateNoticeFile2Lua()->NoticeText(), "z");
    EXPECT_EQ(updates.GetUpdateNoticeFile2Lua(), updates.GetUpdateNoticeFile2Lua());

    // A null file keeps the copy's values, with its line.
    log().Clear();
    // Parse with null must return early: it logs, and the title from the last good notice stays.
    copy->Parse(nullptr);
    EXPECT_TRUE(log().Contains("解析NoticeFile对象错误"));
    EXPECT_EQ(copy->NoticeTitle(), "Later");

    auto& versions = ResourceVersionFileTools::Instance();
    // Before any good version file, empty text yields an empty model and not null, so callers can
    // read MappingDigest. Once a good one exists, empty text returns that same object, as the
    // pointer comparison below shows.
    auto empty = versions.Create("");
    EXPECT_TRUE(log().Contains("ResourceVersionFile.GetServer(byte[] bytes) -> bytes = null"));
    EXPECT_TRUE(empty->MappingDigest.empty());
    auto first = versions.Create(R"({"mappingDigest": "ab12"})");
    EXPECT_EQ(versions.Create(""), first);
    EXPECT_EQ(versions.GetLocal()->MappingDigest, "ab12");
}

TEST_F(LauncherFilesTest, AMalformedByteInADownloadedFileBecomesTheReplacementCharacter) {
    // A Latin-1 e-acute: no UTF-8; the rest of each file must still be read.
    const std::string bad = "Caf\xE9";
    const std::string replaced = "Caf\xEF\xBF\xBD";
    // In UTF-8 the byte E9 announces a three-byte sequence, but the next byte here is the quote
    // that ends the JSON string. Just the bad byte may be replaced; swallowing the quote as well
    // would break the rest of the file.
    ConfigFileTools::Instance().CreateConfigFile(R"({"resource": {"resourceVersion": ")" + bad + R"("}})");
    EXPECT_EQ(ConfigFileTools::Instance().GetConfigFile().ResourceVersion, replaced);
    NoticeFileTools::Instance().CreateNoticeFile("en_us", R"({"en_us": {"noticeTitle": ")" + bad + R"("}})");
    EXPECT_EQ(NoticeFileTools::Instance().GetNoticeFile()->NoticeTitle, replaced);
    UpdateNoticeFileTools::Instance().CreateUpdateNoticeFile("zh_cn",
                                                             R"({"zh_cn": {"noticeText": ")" + bad + R"("}})");
    EXPECT_EQ(UpdateNoticeFileTools::Instance().GetUpdateNoticeFile()->NoticeText, replaced);
    EXPECT_EQ(ResourceVersionFileTools::Instance().Create(R"({"mappingDigest": ")" + bad + R"("})")->MappingDigest,
              replaced);
}

TEST_F(LauncherFilesTest, DigestAndCompressHelpersClampShortInput) {
    EXPECT_EQ(DownloadUtility::GetShortDigest(""), "");
    // Text shorter than the four characters of a short digest comes back whole instead of causing
    // an out-of-range cut.
    EXPECT_EQ(DownloadUtility::GetShortDigest("ab"), "ab");
    EXPECT_EQ(DownloadUtility::GetShortDigest("abcdef"), "abcd");
    struct Case {
        std::string text;
        int max;
        std::string expected;
    };
    // The limit steers how much is cut and is no hard bound on the result: "abc...ij" has eight
    // characters for a limit of 6, because the dots are added after the cut. "ab" with limit 0 is
    // shorter than the least cut of 3, so nothing but the dots remains.
    const std::vector<Case> cases = {
        {"", 3, ""},
        {"abcdef", 6, "abcdef"},
        {"abcdefghij", 6, "abc...ij"},  // cut 4: the first 3, then from index 8
        {"abcdefghij", 9, "abc...hij"},  // cut 3 (the least): the first 3, then from index 7
        {"abcdefghij", -5, "..."},      // a negative limit counts as 0
        {"ab", 0, "..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + "/" + std::to_string(c.max));
        EXPECT_EQ(DownloadUtility::StringCompress(c.text, c.max), c.expected);
    }
    // A file that does not exist counts as a wrong digest and does not throw.
    EXPECT_FALSE(DownloadUtility::IsFileDigestRight(root() + "/none", "abcd"));
    WriteFile(fs::path(root()) / "f.txt", "hello");
    // The expected value is the four-character short digest of the file's content, so a difference
    // in the last of the four is enough to fail the next check.
    EXPECT_TRUE(DownloadUtility::IsFileDigestRight(root() + "/f.txt", "5d41"));
    EXPECT_FALSE(DownloadUtility::IsFileDigestRight(root() + "/f.txt", "5d42"));
}

TEST_F(LauncherFilesTest, TheNetErrorBoxQuitsTheApplication) {
    Client::InstallEngineHooks();  // the widgets' template codecs
    Platform::Resources::SetFolder(VANTOR_BUILTIN_DIR);
    Client::Launcher::UIDownload::ResetForTests();
    Client::Launcher::UILocaleConfig::ResetForTests();
    std::vector<std::string> lines;
    // The watcher is set before Show so that no line is missed. It holds a reference to the local
    // vector and so has to be removed before the test returns.
    Client::Launcher::UIDownload::SetWatcher([&](const std::string& line) { lines.push_back(line); });
    auto& window = Client::Launcher::UIDownload::Instance();
    window.Show();
    DownloadUtility::ShowNetError();
    using Client::Launcher::UILocaleConfig;
    // An empty title would still let the comparison below match a message box without text, so the
    // locale text is checked first.
    ASSERT_FALSE(UILocaleConfig::NetErrorTitle().empty());
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "message box: " + UILocaleConfig::NetErrorTitle() + " [" + UILocaleConfig::OKButton() + "]"),
              lines.end());
    Platform::GameObject* root = window.Resource();
    ASSERT_NE(root, nullptr);
    auto* box = VantorEngine::TransformExtension::DeepFindEx(root->transform(), "MessageBox");
    ASSERT_NE(box, nullptr);
    // The button is searched for below the message box and not below the window, so a
    // confirm_button elsewhere in the window cannot be picked by mistake.
    auto* button = VantorEngine::TransformExtension::DeepFindEx(box, "confirm_button");
    ASSERT_NE(button, nullptr);
    auto* press = button->gameObject()->GetComponent<Platform::Button>();
    ASSERT_NE(press, nullptr);
    // Showing the box alone must not quit; the request has to come from the click.
    EXPECT_FALSE(Platform::Application::quitRequested());
    EXPECT_TRUE(press->Click());
    EXPECT_TRUE(Platform::Application::quitRequested());
    Client::Launcher::UIDownload::SetWatcher(nullptr);
    Client::Launcher::UIDownload::ResetForTests();
    Client::Launcher::UILocaleConfig::ResetForTests();
}

TEST_F(LauncherFilesTest, InternetPreferenceAndTimestamp) {
    DownloadUtility::SetInternet();
    EXPECT_FALSE(LoadResourceUrlUtils::LoadFromInternet());
    // The preference takes effect when SetInternet is called, so it is called again after the
    // change. Without a stored value the first call gives false.
    Platform::PlayerPrefs::SetInt("UseInternet", 1);
    DownloadUtility::SetInternet();
    EXPECT_TRUE(LoadResourceUrlUtils::LoadFromInternet());
    // The bound is a floor, as the clock gives a different value on each run. The text must also
    // be numeric, or stoll throws.
    EXPECT_GT(std::stoll(DownloadUtility::GetTimestamp()), 1700000000LL);
}

// ---- the scripts' notice download against the fault server

class NoticeDownloadTest : public LauncherFilesTest {
protected:
    // The order matters: the port is known once the server exists, the list needs that port, and
    // Init needs both the list and the platform. The file lies under www/product while requests
    // ask for /s1/product, so the server finds it without the s1 segment.
    void SetUp() override {
        LauncherFilesTest::SetUp();
        WriteFile(fs::path(root()) / "www/product/p1/android/test1/servernotice.json", kNotice);
        server = std::make_unique<TestSupport::FaultServer>(root() + "/www");
        Servers({{"s1", server->BaseUrl() + "/s1"}});
        UseAndroid();
        DownloadUtility::Init();
    }
    void TearDown() override {
        // The server is stopped before the base class takes down the state and folder it serves
        // from.
        server.reset();
        LauncherFilesTest::TearDown();
    }
    // Faults, delays and request counts are keyed by this path. It must match the URL built from
    // the s1 base, p1, android and test1, or a fault would be set on a path nobody requests.
    const std::string path = "/s1/product/p1/android/test1/servernotice.json";
    std::unique_ptr<TestSupport::FaultServer> server;
};

TEST_F(NoticeDownloadTest, ASecondDownloadWhileTheFirstRunsIsIgnored) {
    // The delay holds the first answer back, so the second call arrives while the first download
    // is still running.
    server->SetDelay(path, 200);
    int first = 0, second = 0;
    Client::CdnFileDownloader::DownloadNoticeFile([&] { ++first; });
    Client::CdnFileDownloader::DownloadNoticeFile([&] { ++second; });
    EXPECT_TRUE(log().Contains("Start to download Notice file"));
    // The handler runs as frames are pumped, so the test must drive them and cannot just wait. On
    // a timeout the lambda at the end prints the whole log.
    ASSERT_TRUE(RunFramesUntil([&] { return first > 0; }, std::chrono::seconds(30))) << [&] { std::string a; for (auto& m : log().Messages()) a += m + "\n"; return a; }();
    // A few more frames give a late second callback the chance to appear before the counts are
    // checked. The second handler is dropped, not queued: it stays at 0 and the server sees one
    // request.
    for (int i = 0; i < 5; ++i) LauncherTest::Frame();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(server->RequestCount(path), 1);
    EXPECT_FALSE(Client::CdnFileDownloader::Downloading());
    EXPECT_TRUE(log().Contains("* Successfully downloaded notice file! isDone:True "));
    EXPECT_EQ(NoticeFileTools::Instance().GetNoticeFile2Lua()->NoticeTitle(), "公告");
}

TEST_F(NoticeDownloadTest, FailedOrInvalidDownloadsStillCallTheHandlerAndFreeTheFlag) {
    // A known title is stored first, so that "kept" after each failure proves the old notice was
    // not replaced or emptied.
    NoticeFileTools::Instance().CreateNoticeFile("zh_cn", R"({"zh_cn": {"noticeTitle": "kept"}})");
    for (const bool invalid : {false, true}) {
        SCOPED_TRACE(invalid ? "invalid JSON" : "404");
        // The second pass must not inherit the 404 from the first, or the invalid JSON body would
        // not be what is tested.
        server->ClearFaults();
        if (invalid) {
            server->SetBody(path, "{not json");
        } else {
            server->SetStatus(path, 404);
        }
        int called = 0;
        Client::CdnFileDownloader::DownloadNoticeFile([&] { ++called; });
        ASSERT_TRUE(RunFramesUntil([&] { return called > 0; }));
        // The handler runs exactly once even on failure. Callers waiting for it go on, and have to
        // read the notice itself to learn whether it changed.
        EXPECT_EQ(called, 1);
        EXPECT_FALSE(Client::CdnFileDownloader::Downloading());
        EXPECT_EQ(NoticeFileTools::Instance().GetNoticeFile()->NoticeTitle, "kept");
    }
    EXPECT_TRUE(log().Contains("[CdnFileDownloader] the notice file is no valid JSON"));
    // The flag is free: the next download works.
    server->ClearFaults();
    int called = 0;
    Client::CdnFileDownloader::DownloadNoticeFile([&] { ++called; });
    ASSERT_TRUE(RunFramesUntil([&] { return called > 0; }));
    // The served notice now replaces "kept". Its Chinese title is taken because the language in
    // use here is not en_us.
    EXPECT_EQ(NoticeFileTools::Instance().GetNoticeFile()->NoticeTitle, "公告");
}

TEST_F(NoticeDownloadTest, ScriptsDownloadAndReadTheNotice) {
    // The binder is reset before the hooks are installed and the new state is bound, so nothing
    // bound for an earlier state is reused.
    Client::LuaBinder::ResetForTests();
    Client::InstallEngineHooks();
    auto state = std::make_unique<Platform::Lua::LuaState>();
    Client::LuaBinder::Bind(*state);
    // The counter lives in the Lua state, so the frame loop polls it through DoString. The state
    // must stay alive until the callback has run.
    state->DoString(
        "called = 0\n"
        "Client.CdnFileDownloader.DownloadNoticeFile(function() called = called + 1 end)\n");
    ASSERT_TRUE(RunFramesUntil([&] { return state->DoString<int>("return called") > 0; }));
    EXPECT_EQ(state->DoString<std::string>("return VantorEngine.NoticeFileTools.Instance.NoticeFile2Lua.NoticeTitle"), "公告");
    // The script builds its own copy with New and refills it with Parse, then writes Read on the
    // singleton, which the C++ check below sees. rawequal demands that both class names yield the
    // very same Lua object. The final true makes string.find treat the dot in the file name as
    // plain text, not as a pattern.
    EXPECT_TRUE(state->DoString<bool>(
        "local tools = VantorEngine.NoticeFileTools.Instance\n"
        "local copy = Client.NetWork.NoticeFile2Lua.New(tools.NoticeFile)\n"
        "copy:Parse(tools.NoticeFile)\n"
        "local u = VantorEngine.UpdateNoticeFileTools.Instance\n"
        "u.Read = true\n"
        "return copy.KillApp and copy.OpenServerDate == 'd' and u.Read and rawequal(tools, VantorEngine.Singleton_VantorEngine_NoticeFileTools.Instance)"
        "  and string.find(tools.NoticeFileUrl, 'servernotice.json', 1, true) ~= nil"));
    EXPECT_TRUE(UpdateNoticeFileTools::Instance().Read);
    // The state is destroyed before the binder is reset, so its Lua objects are released while the
    // bindings they belong to still exist.
    state.reset();
    Client::LuaBinder::ResetForTests();
}

}  // namespace
