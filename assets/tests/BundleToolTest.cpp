#include "assets/BundleTool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/ApplicationPathTool.h"
#include "engine/OS.h"
#include "engine/PathSetting.h"
#include "engine/ReflectUserBuildSettings.h"
#include "engine/VantorJSONUtil.h"
#include "platform/Application.h"
#include "platform/assets/AssetBundle.h"
#include "platform/assets/AssetBundleManifest.h"
#include "testsupport/EngineTest.h"

using namespace Platform;
using VantorEngine::ApplicationPathTool;
using VantorEngine::BundleTool;
namespace fs = std::filesystem;

namespace {

class BundleToolTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Reset();
        auto settings = std::make_shared<VantorEngine::EditorBuildSettingsType>();
        settings->activeBuildTarget = [] { return static_cast<int>(VantorEngine::ReflectTargetPlatform::Android); };
        VantorEngine::ReflectUserBuildSettings::Register(settings);
        Application::SetPlatform(RuntimePlatform::OSXEditor);
        fs::create_directories(root() + "/tree/resource/android");
        fs::create_directories(Application::dataPath());
        VantorEngine::VantorJSONUtil::Save({"tree", "unused"});
        exportRoot = ApplicationPathTool::ExportResourceRoot();
        BundleTool::_bundleDependencies.clear();
    }
    void TearDown() override {
        BundleTool::_bundleDependencies.clear();
        VantorEngine::ReflectUserBuildSettings::Register(nullptr);
        Reset();
        EngineTest::TearDown();
    }
    static void Reset() {
        VantorEngine::OS::ResetForTests();
        ApplicationPathTool::ResetForTests();
        PathSetting::Instance().ResetForTests();
    }
    std::string Write(const std::string& local, const std::string& bytes) {
        fs::path p = fs::path(exportRoot) / local;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
    void WriteGab(const std::string& bundles) {
        std::string bytes, error;
        ASSERT_TRUE(BundleFile::Write({{AssetBundleManifest::AssetName, AssetKind::Manifest, bundles}}, bytes, error));
        Write("gab.ab", bytes);
    }
    std::string exportRoot;
};

TEST_F(BundleToolTest, TotalSizeAddsTheDependencyFiles) {
    WriteGab(R"({"bundles":[{"name":"model/hero.ab","dependencies":["shared/a.ab"]},)"
             R"({"name":"shared/a.ab","dependencies":["shared/b.ab"]},{"name":"shared/b.ab"},)"
             R"({"name":"lonely.ab","dependencies":["gone.ab"]}]})");
    const std::string hero = Write("model/hero.ab", std::string(100, 'h'));
    Write("shared/a.ab", std::string(20, 'a'));
    Write("shared/b.ab", std::string(3, 'b'));
    const std::string lonely = Write("lonely.ab", std::string(7, 'l'));
    Write("empty.ab", "");

    // A loaded bundle and its objects go before the table is read.
    std::string textBytes, error;
    ASSERT_TRUE(BundleFile::Write({{"hero", AssetKind::Template, R"({"name":"hero"})"}}, textBytes, error));
    auto earlier = AssetBundle::LoadFromFile(Write("earlier.ab", textBytes));
    auto tpl = earlier->LoadAsset<TemplateAsset>("hero");
    ASSERT_TRUE(tpl->gameObject());

    BundleTool::LoadGab();
    EXPECT_TRUE(earlier->isUnloaded());
    EXPECT_EQ(tpl->gameObject(), nullptr);
    EXPECT_EQ(AssetBundle::loadedCount(), 0);  // the manifest bundle is let go as well

    EXPECT_EQ(BundleTool::GetTotalSize(hero), 123);
    EXPECT_EQ(BundleTool::GetTotalSize(lonely), 7);  // a missing dependency counts 0
    EXPECT_EQ(BundleTool::GetTotalSize(exportRoot + "/shared/b.ab"), 3);
    EXPECT_EQ(BundleTool::GetTotalSize(exportRoot + "/empty.ab"), 0);
    EXPECT_EQ(BundleTool::GetTotalSize(exportRoot + "/none.ab"), 0);
    EXPECT_EQ(BundleTool::GetTotalSize(""), 0);
}

TEST_F(BundleToolTest, MissingManifestLeavesAnEmptyTable) {
    BundleTool::_bundleDependencies["stale.ab"] = {"x.ab"};
    BundleTool::LoadGab();
    EXPECT_TRUE(BundleTool::_bundleDependencies.empty());
    EXPECT_TRUE(log().Contains("gab.ab"));
}

}  // namespace
