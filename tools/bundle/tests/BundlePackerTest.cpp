/*
 * Checks the bundle packer through the built command-line tool and by direct calls, and reads the
 * results back with the platform's own bundle loader. Two tests look at the prebuilt demo bundles.
 * The other two write small descriptions and sources into one temporary folder, pack them into a
 * second one, and check either the loaded assets or the text of the error.
 */
#include "bundlepack/BundlePacker.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/assets/AssetBundle.h"
#include "platform/assets/AssetBundleManifest.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "testsupport/EngineTest.h"

using namespace Platform;
namespace Pack = VantorTools::BundlePack;
namespace fs = std::filesystem;

namespace {

// The command goes through the shell, and its standard output is collected until end of file.
// `status` receives the raw result of pclose, which is 0 only after a normal exit with code 0.
// When popen fails `status` keeps the caller's value, so the first caller starts it at -1.
std::string RunCommand(const std::string& command, int& status) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return out;
    char buf[256];
    while (size_t n = std::fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
    status = ::pclose(pipe);
    return out;
}

// Read in binary because the result is compared byte for byte. A file that cannot be opened gives
// an empty string, not an error.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// gtest builds a new fixture object for each test, so each has its own `src` and `out`.
// FindDescriptions is expected to return exactly the descriptions that the running test has put
// there.
class BundlePackerTest : public TestSupport::EngineTest {
protected:
    // Replaces a file that already exists, which the repack check relies on. The temporary stream
    // closes at the end of its statement, so the text is on disk before the packer reads it.
    void Put(const std::string& rel, const std::string& text) {
        fs::path p = fs::path(src.path()) / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    std::string Desc(const std::string& rel) { return (fs::path(src.path()) / rel).string(); }
    // Packing `rel` fails with a message that contains `part`.
    void ExpectFailure(const std::string& rel, const std::string& part) {
        // A normal return is recorded as a failure. Only runtime_error and types derived from it
        // are caught; any other exception leaves the helper and fails the test.
        try {
            Pack::PackBundle(src.path(), Desc(rel), out.path());
            ADD_FAILURE() << rel << " packed";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
        }
    }
    TestSupport::TempDir src;
    TestSupport::TempDir out;
};

// Each line of the listing is name, tab, kind, in the order of the bundle's assets. The second
// command names a bundle that does not exist, and its error text is sent to /dev/null to keep it
// out of the test log.
TEST_F(BundlePackerTest, ListPrintsTheDemoBundleInOrderWithKinds) {
    int status = -1;
    std::string listing = RunCommand(std::string(VANTOR_ABPACK) + " list " + VANTOR_DEMO_BUNDLES "/ui/icons.ab", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(listing, "icons\ttexture2d\nstar\tsprite\nheart\tsprite\n");
    RunCommand(std::string(VANTOR_ABPACK) + " list " + VANTOR_DEMO_BUNDLES "/none.ab 2>/dev/null", status);
    EXPECT_NE(status, 0);
}

TEST_F(BundlePackerTest, DemoBundlesLoadWithTheirManifest) {
    const std::string root = VANTOR_DEMO_BUNDLES;
    auto gab = AssetBundle::LoadFromFile(root + "/gab.ab");
    ASSERT_TRUE(gab);
    auto manifest = gab->LoadAsset<AssetBundleManifest>(AssetBundleManifest::AssetName);
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->GetAllDependencies("model/hero.ab"), (std::vector<std::string>{"shared/materials.ab"}));
    // The local pointer ends with each pass, yet the FindLoaded calls below must still find these
    // bundles. They therefore depend on this loop having run and on loaded bundles staying
    // registered.
    for (const std::string& name : manifest->GetAllAssetBundles()) {
        auto bundle = AssetBundle::LoadFromFile(root + "/" + name);
        ASSERT_TRUE(bundle) << name;
        for (const std::string& asset : bundle->GetAllAssetNames()) EXPECT_TRUE(bundle->LoadAsset(asset)) << name << "/" << asset;
    }
    auto shaders = AssetBundle::FindLoaded("shader.ab");
    ASSERT_TRUE(shaders);
    EXPECT_EQ(shaders->GetAllAssetNames().size(), 7u);  // two model shaders, four post effects, the tutorial's fade
    // A shader from a bundle must not turn up in the global lookup by name; it is reached through
    // its bundle only.
    EXPECT_EQ(Shader::Find(shaders->LoadAsset<Shader>("Character")->name()), nullptr);
    auto mat = AssetBundle::FindLoaded("shared/materials.ab")->LoadAsset<Material>("hero_mat");
    ASSERT_TRUE(mat && mat->mainTexture());
    EXPECT_EQ(mat->mainTexture()->width, 256);
    EXPECT_EQ(AssetBundle::FindLoaded("ui/icons.ab")->LoadAsset<Sprite>("heart")->texture->name(), "icons");
    EXPECT_EQ(AssetBundle::FindLoaded("text/welcome.ab")->LoadAsset<TextAsset>("welcome")->text(), "Welcome to the dungeon.\n");
}

// Covers a reference across bundles from source to loaded object. Output names follow the
// descriptions, folder included: fx/spark.bundle.json becomes fx/spark.ab.
TEST_F(BundlePackerTest, PacksDependenciesAndTheManifest) {
    Put("base.bundle.json", R"({"assets":[{"name":"tex","kind":"texture2d","source":"tex.json"}]})");
    Put("tex.json", R"({"width":8,"height":8})");
    Put("fx/spark.bundle.json", R"({"assets":[{"name":"spark","kind":"template","source":"spark.json"},)"
                                R"({"name":"mat","kind":"material","source":"mat.json"}],"dependencies":["base.ab"]})");
    Put("fx/spark.json", R"({"name":"spark","children":[{"name":"core"}]})");
    // A reference is written as bundle name, slash, asset name: base.ab/tex is the asset tex of
    // base.ab. It packs because this bundle lists base.ab under its dependencies.
    Put("fx/mat.json", R"({"shader":"Builtin/Unlit","properties":[{"name":"_MainTex","type":"Texture","value":"base.ab/tex"}]})");
    EXPECT_EQ(Pack::FindDescriptions(src.path()), (std::vector<std::string>{Desc("base.bundle.json"), Desc("fx/spark.bundle.json")}));
    for (const std::string& d : Pack::FindDescriptions(src.path())) Pack::PackBundle(src.path(), d, out.path());
    Pack::WriteManifest(src.path(), out.path() + "/gab.ab");

    auto base = AssetBundle::LoadFromFile(out.path() + "/base.ab");
    auto spark = AssetBundle::LoadFromFile(out.path() + "/fx/spark.ab");
    ASSERT_TRUE(base && spark);
    EXPECT_EQ(spark->GetAllAssetNames(), (std::vector<std::string>{"spark", "mat"}));
    // Both sides must be the same object, so the material has to use the texture that base.ab
    // hands out and not a copy of its own.
    EXPECT_EQ(spark->LoadAsset<Material>("mat")->mainTexture(), base->LoadAsset("tex"));
    auto manifest = AssetBundle::LoadFromFile(out.path() + "/gab.ab")->LoadAsset<AssetBundleManifest>("BundleManifest");
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->GetAllAssetBundles(), (std::vector<std::string>{"base.ab", "fx/spark.ab"}));
    EXPECT_EQ(manifest->GetDirectDependencies("fx/spark.ab"), (std::vector<std::string>{"base.ab"}));
}

TEST_F(BundlePackerTest, BadSourcesFailNamingTheFileAndLeaveOutputsAlone) {
    Put("ok.bundle.json", R"({"assets":[{"name":"t","kind":"text","source":"t.txt"}]})");
    Put("t.txt", "first");
    // These bytes are the reference for the last check, where a repack of the same description
    // fails.
    const std::string okOut = Pack::PackBundle(src.path(), Desc("ok.bundle.json"), out.path());
    const std::string packed = ReadFile(okOut);

    Put("missing.bundle.json", R"({"assets":[{"name":"t","kind":"text","source":"nowhere.txt"}]})");
    ExpectFailure("missing.bundle.json", "nowhere.txt");
    Put("nodep.bundle.json", R"({"assets":[{"name":"t","kind":"text","source":"t.txt"}],"dependencies":["ghost.ab"]})");
    ExpectFailure("nodep.bundle.json", "ghost.ab");
    // ok.ab has already been packed, but this description declares no dependencies, so the
    // reference to it must still be refused.
    Put("undeclared.bundle.json", R"({"assets":[{"name":"m","kind":"material","source":"m.json"}]})");
    Put("m.json", R"({"shader":"Builtin/Lit","properties":[{"name":"_MainTex","type":"Texture","value":"ok.ab/t"}]})");
    ExpectFailure("undeclared.bundle.json", "ok.ab/t");
    Put("badtpl.bundle.json", R"({"assets":[{"name":"x","kind":"template","source":"x.json"}]})");
    // The depth is a string that the Camera component cannot take. The message has to name both
    // the component type and the object that carries it.
    Put("x.json", R"({"name":"x","components":[{"type":"Camera","depth":"front"}]})");
    ExpectFailure("badtpl.bundle.json", "Camera of x");
    Put("kind.bundle.json", R"({"assets":[{"name":"x","kind":"hologram","source":"t.txt"}]})");
    ExpectFailure("kind.bundle.json", "unknown kind");
    Put("twice.bundle.json", R"({"assets":[{"name":"t","kind":"text","source":"t.txt"},{"name":"t","kind":"text","source":"t.txt"}]})");
    ExpectFailure("twice.bundle.json", "repeated");

    // A failed repack of an existing bundle keeps the old file and leaves no temporary.
    Put("ok.bundle.json", R"({"assets":[{"name":"t","kind":"text","source":"gone.txt"}]})");
    ExpectFailure("ok.bundle.json", "gone.txt");
    EXPECT_EQ(ReadFile(okOut), packed);
    // The walk includes subfolders and comes after all the failed packs above, so a leftover from
    // one of them would show here as well.
    for (const auto& e : fs::recursive_directory_iterator(out.path()))
        EXPECT_EQ(e.path().extension(), ".ab") << e.path();
}

}  // namespace
