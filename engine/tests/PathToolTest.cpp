/*
 * Checks how paths are joined and judged, how the running platform is mapped to a target and a
 * name, and how a four-character digest is put into file names and taken out again. The platform
 * tests depend on answers cached in OS and PathSetting, so the fixture clears both around each
 * test, and a test that changes the platform has to reset OS before it asks again. Unless a test
 * changes it, the platform is Android, where only '/' separates. The digest name tests are plain
 * string work and use no fixture.
 */
#include "engine/PathTool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/ApplicationPathTool.h"
#include "engine/EngineExceptions.h"
#include "engine/FileTool.h"
#include "engine/OS.h"
#include "engine/PathSetting.h"
#include "engine/ReflectUserBuildSettings.h"
#include "platform/Application.h"
#include "testsupport/EngineTest.h"

namespace {

using Platform::Application;
using Platform::RuntimePlatform;
using VantorEngine::ApplicationPathTool;
using VantorEngine::FileTool;
using VantorEngine::OS;
using VantorEngine::PathTool;
using VantorEngine::ReflectTargetPlatform;
using VantorEngine::ReflectUserBuildSettings;
using VantorEngine::TextArg;

class PathToolTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        OS::ResetForTests();
        PathSetting::Instance().ResetForTests();
    }
    void TearDown() override {
        // Takes out the fake build settings that EditorWithTarget may have registered, so later
        // tests do not see them.
        ReflectUserBuildSettings::Register(nullptr);
        OS::ResetForTests();
        PathSetting::Instance().ResetForTests();
        EngineTest::TearDown();
    }
    // Poses as an editor on the given platform that builds for the given target. The lambda copies
    // target because it is called after this function has returned. The reset of OS comes last, so
    // the next runtimeTarget call works from the new platform and target.
    static void EditorWithTarget(RuntimePlatform editor, ReflectTargetPlatform target) {
        auto type = std::make_shared<VantorEngine::EditorBuildSettingsType>();
        type->activeBuildTarget = [target] { return static_cast<int>(target); };
        ReflectUserBuildSettings::Register(type);
        Application::SetPlatform(editor);
        OS::ResetForTests();
    }
};

struct JoinCase {
    TextArg p1, p2;
    const char* expected;
};

TEST_F(PathToolTest, CombineOnThePhone) {
    // The joint gets one separator: it is added if neither side has one, and one is dropped if
    // both do, so "a/" + "/b" gives "a/b" but "a//" + "/b" keeps "a//b". An empty or null side
    // adds nothing, not even a separator. Backslash and colon are ordinary characters on this
    // platform.
    const JoinCase cases[] = {
        {"a/", "/b", "a/b"},   {"a//", "/b", "a//b"}, {"a/", "//b", "a//b"}, {"a", "b", "a/b"},
        {"a", "/b", "a/b"},    {"a/", "b", "a/b"},    {"a", "", "a"},        {"a", nullptr, "a"},
        {"", "b", "b"},        {nullptr, "b", "b"},   {"", nullptr, ""},     {"c:", "x", "c:/x"},
        {"a\\", "b", "a\\/b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PathTool::Combine(c.p1, c.p2), c.expected) << c.p1.view() << " + " << c.p2.view();
    }
    EXPECT_EQ(PathTool::Combine("a", "b", "c"), "a/b/c");
    // Worked pair by pair: "a/" and "/b/" give "a/b/", then "/c" gives "a/b/c", then "d" gives
    // "a/b/c/d".
    EXPECT_EQ(PathTool::Combine("a/", "/b/", "/c", "d"), "a/b/c/d");
    EXPECT_EQ(PathTool::Combine("dir", "copersistence", "lua.pck"), "dir/copersistence/lua.pck");
}

TEST_F(PathToolTest, CombineOnWindowsCountsVolumeAndBackslash) {
    Application::SetPlatform(RuntimePlatform::WindowsPlayer);
    // The colon counts as a separator on Windows, so nothing is inserted after it.
    EXPECT_EQ(PathTool::Combine("c:", "x"), "c:x");
    EXPECT_EQ(PathTool::Combine("a", "b"), "a\\b");
    // Both kinds of slash count here. One of the two is dropped, and the one from the left side
    // stays.
    EXPECT_EQ(PathTool::Combine("a\\", "/b"), "a\\b");
    // The joint form counts only its joint: a trailing backslash still gets a '/'.
    EXPECT_EQ(PathTool::Combine("a\\", "b", '/'), "a\\/b");
    EXPECT_EQ(PathTool::GetFileName("c:\\data\\x.txt", false), "x.txt");
}

TEST_F(PathToolTest, CombineWithJoint) {
    EXPECT_EQ(PathTool::Combine("a", "b", '|'), "a|b");
    EXPECT_EQ(PathTool::Combine("a|", "|b", '|'), "a|b");
    // Only the joint character counts in this form, so the slash is kept as part of the name.
    EXPECT_EQ(PathTool::Combine("a", "/b", '|'), "a|/b");
    // An empty middle part is skipped and leaves no doubled joint.
    EXPECT_EQ(PathTool::Combine("a", "", "c", '|'), "a|c");
    EXPECT_EQ(PathTool::Combine("", "b", "c", "d", '|'), "b|c|d");
    EXPECT_EQ(PathTool::Combine("", nullptr, '|'), "");
}

TEST_F(PathToolTest, NormalizeAndFileName) {
    EXPECT_EQ(PathTool::Normalize(nullptr), "");
    EXPECT_EQ(PathTool::Normalize(""), "");
    EXPECT_EQ(PathTool::Normalize("a\\b\\c.txt"), "a/b/c.txt");
    EXPECT_EQ(PathTool::GetFileName("a/b/c.tar.gz", false), "c.tar.gz");
    // Only the last extension is cut, so "c.tar.gz" becomes "c.tar".
    EXPECT_EQ(PathTool::GetFileName("a/b/c.tar.gz", true), "c.tar");
    EXPECT_EQ(PathTool::GetFileName("noext", true), "noext");
    EXPECT_EQ(PathTool::GetFileName("a/dir/", false), "");
    EXPECT_EQ(PathTool::GetFileName(nullptr, false), "");
}

TEST_F(PathToolTest, SafeRelativePaths) {
    // The check goes by whole segments: a ".." segment is refused, while names such as "..a" or
    // "b.." pass, and so does a "." segment. Empty segments, a leading or trailing slash,
    // backslashes and colons are refused on this platform as well, although two of those
    // characters only have a meaning on Windows.
    const std::pair<const char*, bool> cases[] = {
        {"ui/login.ab", true},   {"a", true},          {"a/./b", true},   {"", false},
        {"/etc/passwd", false},  {"../x", false},      {"a/../b", false}, {"a/..", false},
        {"a\\b", false},         {"c:x", false},       {"a//b", false},   {"a/", false},
        {"..a/b..", true},
    };
    for (const auto& [path, safe] : cases) EXPECT_EQ(PathTool::IsSafeRelative(path), safe) << path;
    EXPECT_FALSE(PathTool::IsSafeRelative(nullptr));
    // The length is given because building from the literal alone would stop at the zero byte.
    // Such a path must be refused, as a C file call would see only "a".
    EXPECT_FALSE(PathTool::IsSafeRelative(std::string("a\0b", 3)));
}

TEST_F(PathToolTest, RuntimeTargetOfPlayersAndEditors) {
    EXPECT_EQ(OS::runtimeTarget(), OS::RuntimeTarget::Android);
    EXPECT_FALSE(OS::IsEditor());
    EXPECT_FALSE(OS::IsWindows());

    Application::SetPlatform(RuntimePlatform::IPhonePlayer);
    OS::ResetForTests();
    EXPECT_EQ(OS::runtimeTarget(), OS::RuntimeTarget::iOS);
    Application::SetPlatform(RuntimePlatform::LinuxPlayer);
    // Needed after every platform change, since the target is cached from the first call.
    OS::ResetForTests();
    EXPECT_EQ(OS::runtimeTarget(), OS::RuntimeTarget::None);

    // Building for Android in the macOS editor gives the same target as in the Windows editor. The
    // number 2 is checked too, so moving the enum's entries fails here.
    EditorWithTarget(RuntimePlatform::OSXEditor, ReflectTargetPlatform::Android);
    EXPECT_EQ(OS::runtimeTarget(), OS::RuntimeTarget::WindowsEditorAndroid);
    EXPECT_EQ(static_cast<int>(OS::runtimeTarget()), 2);
    EXPECT_TRUE(OS::IsEditor());
    // A Windows build target counts only in the Windows editor; here it gives None.
    EditorWithTarget(RuntimePlatform::OSXEditor, ReflectTargetPlatform::StandaloneWindows64);
    EXPECT_EQ(OS::runtimeTarget(), OS::RuntimeTarget::None);
    EditorWithTarget(RuntimePlatform::WindowsEditor, ReflectTargetPlatform::StandaloneWindows64);
    EXPECT_EQ(OS::runtimeTarget(), OS::RuntimeTarget::WindowsEditorStandaloneWindows64);
    EXPECT_TRUE(OS::IsWindows());
    EditorWithTarget(RuntimePlatform::WindowsEditor, ReflectTargetPlatform::iOS);
    EXPECT_EQ(OS::runtimeTarget(), OS::RuntimeTarget::WindowsEditoriOS);
    // The Linux editor has no target, whatever it builds for.
    EditorWithTarget(RuntimePlatform::LinuxEditor, ReflectTargetPlatform::Android);
    EXPECT_EQ(OS::runtimeTarget(), OS::RuntimeTarget::None);
}

TEST_F(PathToolTest, RuntimeTargetIsComputedOnce) {
    EXPECT_EQ(OS::runtimeTarget(), OS::RuntimeTarget::Android);
    // No reset follows on purpose: the first answer has to stay.
    Application::SetPlatform(RuntimePlatform::IPhonePlayer);
    EXPECT_EQ(OS::runtimeTarget(), OS::RuntimeTarget::Android);
}

TEST_F(PathToolTest, BetterDeviceAbove1024MB) {
    // The limit is exclusive: 1024 is not enough, 1025 is.
    OS::ResetForTests(1024);
    EXPECT_FALSE(OS::IsBetterDevice());
    OS::ResetForTests(1025);
    EXPECT_TRUE(OS::IsBetterDevice());
}

TEST_F(PathToolTest, PlatformNames) {
    auto& ps = PathSetting::Instance();
    EXPECT_EQ(ps.GetPlatformName(RuntimePlatform::Android), "android");
    EXPECT_EQ(ps.GetPlatformName(RuntimePlatform::IPhonePlayer), "ios");
    EXPECT_EQ(ps.GetPlatformName(RuntimePlatform::OSXEditor), "ios");
    EXPECT_EQ(ps.GetPlatformName(RuntimePlatform::WindowsEditor), "windows");
    EXPECT_EQ(ps.GetPlatformName(RuntimePlatform::WindowsPlayer), "windows");
    try {
        ps.GetPlatformName(RuntimePlatform::LinuxPlayer);
        FAIL() << "no failure";
    } catch (const VantorEngine::NotImplementedException& e) {
        EXPECT_EQ(e.Message(), "Unsupported platform found:LinuxPlayer");
    }
}

TEST_F(PathToolTest, CodeProjectFollowsTheMarkerAndIsCached) {
    EXPECT_FALSE(PathSetting::Instance().IsCodeProject());
    // The answer "no" is cached as well, so without this reset the new marker file would not be
    // noticed.
    PathSetting::Instance().ResetForTests();
    std::filesystem::create_directories(Application::dataPath());
    std::ofstream(Application::dataPath() + "/prgTag") << "";
    EXPECT_TRUE(PathSetting::Instance().IsCodeProject());
    std::filesystem::remove(Application::dataPath() + "/prgTag");
    EXPECT_TRUE(PathSetting::Instance().IsCodeProject());
}

// withDigest has the digest in front of the first extension dot, relative in front of the last
// one. They differ only for names with two extensions, such as "table.bytes.ab". Without an
// extension the digest is appended. A dot at index 0 of the whole path is not taken for an
// extension dot, but the one in "a/.cfg", at index 2, is.
struct DigestCase {
    const char* localPath;
    const char* withDigest;
    const char* relative;
};

TEST(DigestNameTest, InsertTheDigest) {
    const DigestCase cases[] = {
        {"ui/login.ab", "ui/login.3f0a.ab", "ui/login.3f0a.ab"},
        {"data/table.bytes.ab", "data/table.3f0a.bytes.ab", "data/table.bytes.3f0a.ab"},
        {"ui/readme", "ui/readme.3f0a", "ui/readme.3f0a"},
        {"ui.pack/readme", "ui.pack/readme.3f0a", "ui.pack/readme.3f0a"},
        {"ui.pack\\readme", "ui.pack\\readme.3f0a", "ui.pack\\readme.3f0a"},
        {".cfg", ".cfg.3f0a", ".cfg.3f0a"},
        {"a/.cfg", "a/.3f0a.cfg", "a/.3f0a.cfg"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ApplicationPathTool::GetLocalPathWithDigest(c.localPath, "3f0a"), c.withDigest) << c.localPath;
        EXPECT_EQ(ApplicationPathTool::GetRelativePathWithDigest(c.localPath, "3f0a"), c.relative) << c.localPath;
    }
    EXPECT_EQ(ApplicationPathTool::FirstIndexOfExtensionDot(nullptr), -1);
    EXPECT_EQ(ApplicationPathTool::LastIndexOfExtensionDot(""), -1);
    // A dot in a folder name does not count; only the part after the last slash is searched.
    EXPECT_EQ(ApplicationPathTool::LastIndexOfExtensionDot("a.b/c"), -1);
    EXPECT_EQ(ApplicationPathTool::FirstIndexOfExtensionDot("a.b/c.d.e"), 5);
    EXPECT_EQ(ApplicationPathTool::LastIndexOfExtensionDot("a.b/c.d.e"), 7);
}

TEST(DigestNameTest, ExtractLocalPathAndDigest) {
    struct Case {
        const char* input;
        bool ok;
        const char* localPath;
        const char* digest;
    };
    // The cut is made at the first extension dot: the dot and the four characters after it are
    // removed. "x.zzzzq" therefore leaves "xq". Three characters are too few, and ".cfg.3f0a"
    // fails because its first dot is at index 0.
    const Case cases[] = {
        {"a.1234", true, "a", "1234"},
        {"a.123", false, "", ""},
        {"ui/login.3f0a.ab", true, "ui/login.ab", "3f0a"},
        {".cfg.3f0a", false, "", ""},
        {"a/.3f0a.cfg", true, "a/.cfg", "3f0a"},
        {"noext", false, "", ""},
        {"x.zzzzq", true, "xq", "zzzz"},  // nothing checks the characters
    };
    for (const auto& c : cases) {
        // Filled beforehand to show that a failed extraction clears the output.
        std::string local = "stale", digest = "stale";
        EXPECT_EQ(ApplicationPathTool::ExtractLocalPath(c.input, local), c.ok) << c.input;
        EXPECT_EQ(ApplicationPathTool::ExtractDigest(c.input, digest), c.ok) << c.input;
        EXPECT_EQ(local, c.localPath) << c.input;
        EXPECT_EQ(digest, c.digest) << c.input;
    }
}

TEST(DigestNameTest, DigestEqualsTable) {
    struct Case {
        TextArg a, b;
        bool equal;
    };
    // What is compared are the four characters before the last dot of each path. In
    // "login.3f0a.ab" that dot is at index 10, so characters 6 to 9 count. A last dot below index
    // 4, or none, gives false even for equal paths, and so does null. Case matters.
    const Case cases[] = {
        {"/data/res/ui/login.3f0a.ab", "ui/login.3f0a.ab", true},
        {"login.3f0a.ab", "login.3f0b.ab", false},
        {"abc.ab", "abc.ab", false},  // last dot at index 3
        {"data/table.3f0a.bytes.ab", "data/table.3f0a.bytes.ab", true},
        {"data/table.3f0a.bytes.ab", "data/table.3f0b.bytes.ab", true},  // compares "ytes"
        {"login.3f0a.ab", "3f0a.ab", true},
        {"login.3f0a.ab", "f0a.ab", false},  // path2 too short
        {"login.3F0A.ab", "login.3f0a.ab", false},
        {"noextension", "noextension", false},
        {"a.b", "a.b", false},
        {nullptr, "login.3f0a.ab", false},
        {"login.3f0a.ab", nullptr, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileTool::IsDigestEquals(c.a, c.b), c.equal) << c.a.view() << " vs " << c.b.view();
    }
}

}  // namespace
