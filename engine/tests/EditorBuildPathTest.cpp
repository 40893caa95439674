/*
 * Checks how the editor side works out its resource, export and build paths, and how editor
 * operations are passed on to registered callbacks. The fixture poses as an OSX editor whose build
 * target is Android; tests then add a settings file, a resource tree or a project folder as they
 * need. The resource root comes from the settings file and the export paths are built on it, while
 * the build collectors scan folders relative to the working directory. Platform, settings,
 * callbacks and working directory are process-wide, so teardown has to undo them. The last test
 * switches to a player platform and expects the same calls to give empty or neutral answers.
 */
#include "engine/ApplicationPathTool.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/OS.h"
#include "engine/PathSetting.h"
#include "engine/ReflectEditorUtility.h"
#include "engine/ReflectUserBuildSettings.h"
#include "engine/VantorJSONUtil.h"
#include "platform/Application.h"
#include "platform/Exception.h"
#include "testsupport/EngineTest.h"

namespace {

namespace fs = std::filesystem;
using Platform::Application;
using Platform::LogType;
using Platform::RuntimePlatform;
using VantorEngine::ApplicationPathTool;
using VantorEngine::OS;
using VantorEngine::ReflectEditorUtility;
using VantorEngine::VantorJSONUtil;

// Opened in binary mode so that line ends are compared as they were written. A missing file gives
// an empty string, not an error.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class EditorBuildPathTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Drops the paths and platform answers left by an earlier test before this one sets its
        // own.
        Reset();
        auto settings = std::make_shared<VantorEngine::EditorBuildSettingsType>();
        // Stands in for the editor's active build target. It is why the export root without an
        // argument ends in /android in the tests below.
        settings->activeBuildTarget = [] { return static_cast<int>(VantorEngine::ReflectTargetPlatform::Android); };
        VantorEngine::ReflectUserBuildSettings::Register(settings);
        Application::SetPlatform(RuntimePlatform::OSXEditor);
        // The fallback without a settings file lies below the data folder, and other paths are
        // built on it, so it has to exist.
        fs::create_directories(Application::dataPath());
    }
    void TearDown() override {
        // Leaves the project folder before project_ is destroyed, which happens after TearDown.
        // The saved path is empty in tests that did not call InProject, and then the working
        // directory is left alone.
        if (!oldCwd_.empty()) fs::current_path(oldCwd_);
        // The registered callbacks can capture locals of a test by reference, so they must not
        // stay registered once the test is over.
        VantorEngine::ReflectUserBuildSettings::Register(nullptr);
        ReflectEditorUtility::Register(nullptr);
        Reset();
        EngineTest::TearDown();
    }
    static void Reset() {
        OS::ResetForTests();
        ApplicationPathTool::ResetForTests();
        PathSetting::Instance().ResetForTests();
    }
    // A resource tree at <root>/tree pointed to by the settings file.
    std::string UseTree() {
        const std::string resource = root() + "/tree/resource";
        fs::create_directories(resource);
        VantorJSONUtil::Save({"tree", "unused"});
        return resource;
    }
    // Works in a project folder of its own: the build roots are relative to it.
    void InProject() {
        // The old directory is saved before the change, because TearDown relies on it to get back.
        oldCwd_ = fs::current_path().string();
        fs::create_directories(project_.path());
        fs::current_path(project_.path());
    }
    static void Touch(const std::string& rel) {
        // The path needs at least one folder in it: for a bare file name parent_path is empty. The
        // content is one byte, since the collectors are checked by path alone.
        fs::create_directories(fs::path(rel).parent_path());
        std::ofstream(rel) << "x";
    }
    TestSupport::TempDir project_;
    std::string oldCwd_;
};

TEST_F(EditorBuildPathTest, ResourceRootFromTheSettingsFile) {
    const std::string resource = UseTree();
    EXPECT_EQ(ApplicationPathTool::EditorResourceRoot(), resource);
    // The comparison covers the whole log, so resolving a valid root writes exactly this one line
    // and saving the settings writes none.
    EXPECT_EQ(log().Messages(), (std::vector<std::string>{"[f=0, t=0.000] resource root : " + resource}));
    EXPECT_EQ(PathSetting::Instance().ResPath(), resource);
    // The first value passed to Save ends up as resource_path and the second as buildhome_path,
    // though the file lists them the other way round.
    EXPECT_EQ(ReadFile(VantorJSONUtil::GetFilePath()), R"({"buildhome_path":"unused","resource_path":"tree"})");
}

TEST_F(EditorBuildPathTest, ResourceRootFallsBackBesideTheProject) {
    VantorJSONUtil::Save({"no/such/tree", ""});
    // The configured tree does not exist, so this path is logged as rejected before the fallback
    // is taken.
    const std::string wrong = root() + "/no/such/tree/resource";
    // "../../vantor_resource" climbs from the folder that holds the data folder.
    const std::string fallback = (fs::path(root()).parent_path().parent_path() / "vantor_resource/resource").string();
    EXPECT_EQ(ApplicationPathTool::EditorResourceRoot(), fallback);
    EXPECT_EQ(log().Messages(), (std::vector<std::string>{"[f=0, t=0.000] _editorResourceRoot : " + wrong,
                                                          "[f=0, t=0.000] resource root : " + fallback}));
    // Setting a root replaces the one resolved before. The name is placed beside the project like
    // the default one, so "elsewhere" turns into /a/elsewhere/resource for the same root.
    ApplicationPathTool::SetEditorResourceRoot("elsewhere");
    EXPECT_EQ(ApplicationPathTool::EditorResourceRoot(),
              (fs::path(root()).parent_path().parent_path() / "elsewhere/resource").string());
}

TEST_F(EditorBuildPathTest, NoSettingsFileMeansTheDataFolder) {
    const std::string resource = Application::dataPath() + "/resource";
    // Created first, so that the data folder's own resource tree is there to be found and the
    // fallback beside the project is not needed.
    fs::create_directories(resource);
    EXPECT_EQ(ApplicationPathTool::EditorResourceRoot(), resource);
    EXPECT_FALSE(VantorJSONUtil::FileExits());  // reading the settings creates no file
}

TEST_F(EditorBuildPathTest, ExportRoots) {
    const std::string resource = UseTree();
    using T = OS::RuntimeTarget;
    // The platform folder depends on the target passed in, not on the platform the test runs as:
    // the Windows editor building for iOS gets /ios.
    EXPECT_EQ(ApplicationPathTool::GetExportResourceRoot(T::OSXPlayer), resource + "/osx");
    EXPECT_EQ(ApplicationPathTool::GetExportResourceRoot(T::WindowsEditoriOS), resource + "/ios");
    EXPECT_EQ(ApplicationPathTool::GetExportResourceRoot(T::WindowsPlayer), resource + "/windows");
    EXPECT_EQ(ApplicationPathTool::ExportResourceRoot(), resource + "/android");  // the editor's Android target
    EXPECT_EQ(ApplicationPathTool::GetExportPath("ui/login.ab"), resource + "/android/ui/login.ab");
    EXPECT_EQ(ApplicationPathTool::GetSharedJsonPath(), resource + "/android/shared.json");
    EXPECT_EQ(ApplicationPathTool::GetDependencyJsonPath(), resource + "/android/dependency.json");
    // Cleared so that the count below covers the warnings of this loop alone.
    log().Clear();
    // These targets have no export folder and give an empty root with one warning apiece.
    // T::Android is one of them, although the editor's Android build target gives a folder above,
    // so the two must not be mixed up.
    for (T t : {T::WindowsEditorStandaloneWindows, T::Android, T::iOS, T::None}) {
        EXPECT_EQ(ApplicationPathTool::GetExportResourceRoot(t), "");
    }
    EXPECT_EQ(log().Messages(LogType::Warning).size(), 4u);
    EXPECT_EQ(log().Messages(LogType::Warning)[0], "[f=0, t=0.000] Invalid Platform");
    EXPECT_EQ(ApplicationPathTool::GetVantorJsonPath(), Application::dataPath() + "/vantor.json");
    EXPECT_EQ(ApplicationPathTool::GerServerJsonPath(), Application::dataPath() + "/Resources/cdn_server.json");
}

TEST_F(EditorBuildPathTest, LocalPathsOfExportPaths) {
    const std::string r = UseTree();
    // The local path is what follows the resource root and the platform folder. The input comes
    // back unchanged when nothing follows that folder, with or without a trailing slash, and when
    // it lies outside the resource root. The /ios case shows that the platform folder need not be
    // the current one, and that backslashes are kept.
    const std::pair<std::string, std::string> cases[] = {
        {r + "/android/ui/login.ab", "ui/login.ab"},
        {r + "/android", r + "/android"},
        {r + "/android/", r + "/android/"},
        {"/elsewhere/android/ui/login.ab", "/elsewhere/android/ui/login.ab"},
        {r + "/ios/a\\b.ab", "a\\b.ab"},
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(ApplicationPathTool::GetLocalPath(input), expected) << input;
    EXPECT_EQ(ApplicationPathTool::GetRelativePath(nullptr), "");
}

TEST_F(EditorBuildPathTest, CodeBuildMarker) {
    const std::string tag = UseTree() + "/build.success";
    ApplicationPathTool::SetCodeBuildTagFile(true);
    // The second call must leave one line in the file, so the marker is written afresh and not
    // appended to.
    ApplicationPathTool::SetCodeBuildTagFile(true);
    EXPECT_EQ(ReadFile(tag), "success\n");
    ApplicationPathTool::SetCodeBuildTagFile(false);
    EXPECT_FALSE(fs::exists(tag));
    // Clearing a marker that is already gone must neither throw nor create a file.
    ApplicationPathTool::SetCodeBuildTagFile(false);
    EXPECT_FALSE(fs::exists(tag));
}

TEST_F(EditorBuildPathTest, PrefabBundles) {
    // Has to come before any Touch, whose relative paths would otherwise land in the directory the
    // test program was started from.
    InProject();
    Touch("Assets/prefab/ui/_common/a.prefab");
    Touch("Assets/prefab/ui/_common/b.prefab");
    Touch("Assets/prefab/hero.prefab");
    Touch("Assets/prefab/ui/_common/my_sub/c.prefab");
    // A bundle folder inside another bundle folder: it is logged as invalid, yet still appears in
    // the list of paths.
    Touch("Assets/prefab/ui/_common/_nested/d.prefab");
    // Neither this folder nor the one below it holds a prefab, so the leading underscore alone
    // does not bring it into the result.
    Touch("Assets/prefab/_empty/readme.txt");
    Touch("Assets/prefab/_empty/deep/also.txt");
    const auto paths = ApplicationPathTool::GetPrefabPaths();
    // a.prefab and b.prefab collapse into their folder _common, while hero.prefab, which lies in
    // no such folder, is listed as a file. my_sub has no underscore in front but gets an entry of
    // its own because it lies below _common.
    EXPECT_EQ(paths, (std::vector<std::string>{"Assets/prefab/hero.prefab", "Assets/prefab/ui/_common",
                                               "Assets/prefab/ui/_common/_nested", "Assets/prefab/ui/_common/my_sub"}));
    EXPECT_TRUE(log().Contains("fatal error : dirPath invalid Assets/prefab/ui/_common/_nested"));
    EXPECT_TRUE(log().Contains("buildPaths.Count : 3"));
    // Called directly to check that the log line names the root that was scanned.
    ApplicationPathTool::_GetBuildPaths("Assets/prefab", "*.prefab");
    EXPECT_TRUE(log().Contains("[ApplicationPathTool._GetBuildPaths]RootPath Assets/prefab    buildPaths.Count : 3"));
}

TEST_F(EditorBuildPathTest, BuildRootCollectors) {
    InProject();
    Touch("Assets/font/main.ttf");
    Touch("Assets/font/notes.txt");
    Touch("Assets/font/cjk/sub/x.ttf");
    Touch("Assets/atlas/ui/icons/a.png");
    Touch("Assets/shader/a.shader");
    Touch("Assets/shader/fx/b.shader");
    Touch("Assets/solo/lightmap/l.exr");
    Touch("Assets/solo/lightmap_data/d.asset");
    // A font directly in the root stands for itself, while a deeper one is folded into the first
    // folder below the root: cjk/sub/x.ttf gives Assets/font/cjk. The text file is passed over.
    EXPECT_EQ(ApplicationPathTool::GetFontBuildPaths(), (std::set<std::string>{"Assets/font/cjk", "Assets/font/main.ttf"}));
    // The atlas collector lists folders at each depth, not the image: ui is there although it
    // holds no file directly.
    EXPECT_EQ(ApplicationPathTool::GetAtlasBuildPaths(), (std::set<std::string>{"Assets/atlas/ui", "Assets/atlas/ui/icons"}));
    EXPECT_EQ(ApplicationPathTool::GetShaderFilePaths(),
              (std::vector<std::string>{"Assets/shader/a.shader", "Assets/shader/fx/b.shader"}));
    // The folder name has to match in full, or the file in lightmap_data would show up here as
    // well.
    EXPECT_EQ(ApplicationPathTool::GetLightMapPaths(), (std::vector<std::string>{"Assets/solo/lightmap/l.exr"}));
    EXPECT_EQ(ApplicationPathTool::GetLightMapDataPaths(), (std::vector<std::string>{"Assets/solo/lightmap_data/d.asset"}));
    // The tree above holds nothing for this collector, and it throws instead of returning an empty
    // result.
    EXPECT_THROW(ApplicationPathTool::GetTextureBuildPaths(), Platform::FileNotFoundException);
}

TEST_F(EditorBuildPathTest, BundleFolderTest) {
    // The test goes by the text of the path, since none of these folders is created. It needs both
    // a place below Assets/prefab and a folder name with a leading underscore; empty and null
    // input give false.
    EXPECT_TRUE(ApplicationPathTool::IsBuildBundleFolder("Assets/prefab/ui/_common"));
    EXPECT_FALSE(ApplicationPathTool::IsBuildBundleFolder("Assets/prefab/ui/common"));
    EXPECT_FALSE(ApplicationPathTool::IsBuildBundleFolder("Assets/other/_x"));
    EXPECT_FALSE(ApplicationPathTool::IsBuildBundleFolder(""));
    EXPECT_FALSE(ApplicationPathTool::IsBuildBundleFolder(nullptr));
}

TEST_F(EditorBuildPathTest, LuaPackPaths) {
    const std::string resource = UseTree();
    auto& ps = PathSetting::Instance();
    // The OSX editor writes its pack below the ios export folder, not below osx. The form without
    // an argument further down gives the same path, because the fixture runs as that editor.
    EXPECT_EQ(ps.GetLuaPckOutputPath(RuntimePlatform::OSXEditor), resource + "/ios/copersistence/lua.pck");
    EXPECT_EQ(ps.GetLuaPckOutputDir(RuntimePlatform::Android), resource + "/android");
    EXPECT_EQ(ps.LuaPckOutputPath(), resource + "/ios/copersistence/lua.pck");
    // A platform without an export folder logs an error and leaves the bare relative path, so the
    // caller still gets a non-empty string.
    EXPECT_EQ(ps.GetLuaPckOutputPath(RuntimePlatform::LinuxPlayer), "copersistence/lua.pck");
    EXPECT_TRUE(log().Contains("[[[ERROR]]]error platform ! "));
}

TEST_F(EditorBuildPathTest, EditorOperations) {
    // Nothing is registered yet, and inside the editor that is an error, not a neutral answer.
    EXPECT_THROW(ReflectEditorUtility::DisplayDialog("t", "m", "ok", "cancel"), Platform::InvalidOperationException);
    auto type = std::make_shared<VantorEngine::EditorUtilityType>();
    std::string asked;
    // Records the title, so the test can tell that the argument reached the callback and that the
    // result did not come from a default.
    type->DisplayDialog = [&asked](const std::string& title, const std::string&, const std::string&, const std::string&) {
        asked = title;
        return true;
    };
    type->SaveFolderPanel = [](const std::string&, const std::string& folder, const std::string& name) {
        return folder + "/" + name;
    };
    ReflectEditorUtility::Register(type);
    EXPECT_TRUE(ReflectEditorUtility::DisplayDialog("Build", "m", "ok", "cancel"));
    EXPECT_EQ(asked, "Build");
    EXPECT_EQ(ReflectEditorUtility::SaveFolderPanel("t", "/out", "x"), "/out/x");
    // A type is registered now, but this callback in it was left unset. That throws just like
    // having no type at all.
    EXPECT_THROW(ReflectEditorUtility::ClearProgressBar(), Platform::InvalidOperationException);
    EXPECT_THROW(ReflectEditorUtility::InstanceIDToObject(1), Platform::InvalidOperationException);
}

TEST_F(EditorBuildPathTest, EditorOperationsOnEngineObjects) {
    Platform::GameObject* root = Platform::GameObject::Create("root");
    Platform::GameObject* child = Platform::GameObject::Create("child");
    auto type = std::make_shared<VantorEngine::EditorUtilityType>();
    std::vector<std::string> calls;
    // Works on a copy of the roots and appends the child, so the expected list {root, child} shows
    // that both the input and the returned list pass through.
    type->CollectDeepHierarchy = [child](const VantorEngine::EditorUtilityType::Objects& roots) {
        auto out = roots;
        out.push_back(child);
        return out;
    };
    // Compares with the real id of the object, so an id altered on the way would give null and
    // fail the check below.
    type->InstanceIDToObject = [root](int id) -> Platform::Object* { return id == root->GetInstanceID() ? root : nullptr; };
    type->IsPersistent = [root](Platform::Object* o) { return o == root; };
    type->SetDirty = [&calls](Platform::Object* o) { calls.push_back("dirty " + o->name()); };
    type->CopySerialized = [&calls](Platform::Object* a, Platform::Object* b) { calls.push_back(a->name() + ">" + b->name()); };
    // Packs the arguments into the object's name, so that one string shows them all: flags 61 and
    // no components give "hidden/61/0".
    type->CreateGameObjectWithHideFlags = [](const std::string& name, int flags,
                                             const VantorEngine::EditorUtilityType::Types& components) {
        return Platform::GameObject::Create(name + "/" + std::to_string(flags) + "/" + std::to_string(components.size()));
    };
    ReflectEditorUtility::Register(type);
    EXPECT_EQ(ReflectEditorUtility::CollectDeepHierarchy({root}), (VantorEngine::EditorUtilityType::Objects{root, child}));
    EXPECT_EQ(ReflectEditorUtility::InstanceIDToObject(root->GetInstanceID()), root);
    EXPECT_TRUE(ReflectEditorUtility::IsPersistent(root));
    EXPECT_FALSE(ReflectEditorUtility::IsPersistent(child));
    ReflectEditorUtility::SetDirty(child);
    ReflectEditorUtility::CopySerialized(root, child);
    // One shared list, so the order of the calls and the order of the two arguments of
    // CopySerialized are checked together.
    EXPECT_EQ(calls, (std::vector<std::string>{"dirty child", "root>child"}));
    Platform::GameObject* made = ReflectEditorUtility::CreateGameObjectWithHideFlags("hidden", 61, {});
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "hidden/61/0");
    // Registered operations only: a missing one fails inside the editor.
    EXPECT_THROW(ReflectEditorUtility::CollectDependencies({root}), Platform::InvalidOperationException);
}

TEST_F(EditorBuildPathTest, OutsideTheEditorEverythingIsNeutral) {
    auto type = std::make_shared<VantorEngine::EditorUtilityType>();
    bool called = false;
    type->DisplayDialog = [&called](const std::string&, const std::string&, const std::string&, const std::string&) {
        called = true;
        return true;
    };
    // Registered on purpose: the neutral answers below must come from the platform check and not
    // from a missing callback.
    ReflectEditorUtility::Register(type);
    // A valid tree and settings file exist, so the empty resource root further down cannot be put
    // down to missing settings.
    UseTree();
    Application::SetPlatform(RuntimePlatform::Android);
    // Comes after the platform switch, so that nothing worked out while posing as the editor is
    // still held.
    Reset();
    EXPECT_FALSE(ReflectEditorUtility::DisplayDialog("t", "m", "ok", "cancel"));
    EXPECT_FALSE(called);
    EXPECT_EQ(ReflectEditorUtility::SaveFolderPanel("t", "f", "n"), "");
    EXPECT_FALSE(ReflectEditorUtility::DisplayCancelableProgressBar("t", "i", 0.5f));
    Platform::GameObject* object = Platform::GameObject::Create("object");
    EXPECT_TRUE(ReflectEditorUtility::CollectDeepHierarchy({object}).empty());
    EXPECT_TRUE(ReflectEditorUtility::CollectDependencies({object}).empty());
    EXPECT_EQ(ReflectEditorUtility::InstanceIDToObject(object->GetInstanceID()), nullptr);
    EXPECT_EQ(ReflectEditorUtility::CreateGameObjectWithHideFlags("x", 0, {}), nullptr);
    EXPECT_FALSE(ReflectEditorUtility::IsPersistent(object));
    // These calls return nothing. Their callbacks are unset, which would throw inside the editor,
    // so getting past them is the check.
    ReflectEditorUtility::SetDirty(object);
    ReflectEditorUtility::CopySerialized(object, object);
    ReflectEditorUtility::ClearProgressBar();
    // Even the registered type itself is hidden outside the editor.
    EXPECT_EQ(ReflectEditorUtility::MyType(), nullptr);
    // The settings registered in SetUp would still answer Android; outside the editor they are not
    // used.
    EXPECT_EQ(VantorEngine::ReflectUserBuildSettings::EditorRuntimeTarget(), VantorEngine::ReflectTargetPlatform::NoTarget);
    EXPECT_EQ(ApplicationPathTool::EditorResourceRoot(), "");
    EXPECT_EQ(PathSetting::Instance().ResPath(), "");
    EXPECT_EQ(ApplicationPathTool::GetExportResourceRoot(OS::RuntimeTarget::OSXPlayer), "");
    EXPECT_TRUE(ApplicationPathTool::GetPrefabPaths().empty());
    EXPECT_EQ(ApplicationPathTool::GetLocalPath("x/android/y"), "x/android/y");
    // With no resource root the path starts at the platform folder, so it is relative.
    EXPECT_EQ(PathSetting::Instance().LuaPckOutputPath(), "android/copersistence/lua.pck");
    // Covers all the calls above: the neutral answers come without a warning, including the export
    // root that would be logged in the editor.
    EXPECT_TRUE(log().Messages().empty());
}

}  // namespace
