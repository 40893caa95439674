#pragma once
// An Android install for tests over the resource layer: bundles in the built-in folder, mapped,
// with a manifest, and the resource manager started; frames step routines and ends of frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "assets/LoadResourceUrlUtils.h"
#include "assets/ResourceTools.h"
#include "platform/assets/Resources.h"
#include "engine/CoroutineManager.h"
#include "engine/OS.h"
#include "engine/TickTools.h"
#include "platform/Application.h"
#include "platform/assets/AssetBundle.h"
#include "platform/scene/Scene.h"
#include "testsupport/EngineTest.h"

namespace ResourceFixture {

using namespace VantorEngine;
using Platform::AssetKind;
using Platform::BundleEntry;
namespace fs = std::filesystem;

inline std::string Bundle(const std::vector<BundleEntry>& entries) {
    std::string bytes, error;
    EXPECT_TRUE(Platform::BundleFile::Write(entries, bytes, error));
    return bytes;
}

inline std::string Tpl(const std::string& name) { return R"({"name":")" + name + R"(","children":[{"name":"part"}]})"; }

// Bundles in the built-in folder of an Android install under `root`, with their mapping rows;
// Start() writes the mapping and starts the resource manager over them.
class BuiltInBundles {
public:
    explicit BuiltInBundles(std::string root) : root_(std::move(root)) {
        Reset();
        Platform::Application::SetStreamingAssetsPath(root_ + "/streaming");
    }
    void Put(const std::string& localPath, const std::string& bytes) {
        const fs::path p = fs::path(root_) / "streaming/resFolder" / (localPath.substr(0, localPath.size() - 3) + ".1a2b.ab");
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
        rows_ += localPath.substr(0, localPath.size() - 3) + ".1a2b.ab," + std::to_string(bytes.size()) + "," +
                 std::to_string(localPath == "big.ab" ? 300 : bytes.size()) + ",0\n";
    }
    void Start() {
        std::ofstream(fs::path(root_) / "streaming/resFolder/mapping", std::ios::binary) << rows_;
        LoadResourceUrlUtils::InitBaseUrl();
        ResourceManager::Instance().Init();
    }
    static void Reset() {
        ResourceManager::ResetForTests();
        LoadResourceUrlUtils::ResetForTests();
        StreamingAssetssHelper::ResetForTests();
        OS::ResetForTests();
    }
    // One frame as the engine runs it: budget start, routines, end of frame.
    static void Frame(Platform::SimulatedClock& clock) {
        TickTools::Tick(0.02f);
        CoroutineManager::Tick();
        Platform::Scene::EndOfFrame();
        clock.Advance(0.02);
    }
    // The frame began 200 ms ago: loads asked for now wait for a later frame.
    static void SpendBudget(Platform::SimulatedClock& clock) {
        TickTools::Tick(0.02f);
        clock.Advance(0.2);
    }

private:
    std::string root_;
    std::string rows_;
};

// An Android install whose built-in folder holds the given bundles, mapped, with a manifest.
class ResourceLayerTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        bundles_ = std::make_unique<BuiltInBundles>(root());
        Put("gab.ab", Bundle({{"BundleManifest", AssetKind::Manifest, R"({"bundles":[)" + ManifestBundles() + "]}"}}));
        Put("hero.ab", Bundle({{"hero", AssetKind::Template, Tpl("hero")}}));
        Put("skin.ab", Bundle({{"tex", AssetKind::Texture2D, R"({"width":4,"height":4})"}}));
        Put("fx.ab", Bundle({{"fx", AssetKind::Text, "spark"}}));
        Put("ui/icons.ab", Bundle({{"atlas", AssetKind::Texture2D, R"({"width":8,"height":8})"},
                                   {"star", AssetKind::Texture2D, R"({"width":2,"height":2})"}}));
        // A model whose root has no animation: its first child carries it; two bones share a
        // name; one renderer's material has "_OverlayColor", the other's has not.
        Put("model.ab", Bundle({{"model", AssetKind::Template, R"({"name":"model","children":[
                {"name":"rig","components":[{"type":"Animation","clip":"idle","clips":[
                    {"name":"idle","length":1,"wrapMode":"Loop"},{"name":"attack","length":0.5,"wrapMode":"Once"}]}],
                 "children":[{"name":"hand_r","components":[{"type":"Transform","localPosition":[1,0,0]}]}]},
                {"name":"hand_r","components":[{"type":"Transform","localPosition":[2,0,0]}]},
                {"name":"face_mesh","components":[{"type":"SkinnedMeshRenderer","materials":["skin"]}]},
                {"name":"cape","components":[{"type":"MeshRenderer","materials":["plain"]}]}]})"},
            {"skin", AssetKind::Material, R"({"shader":"Builtin/Lit","properties":[{"name":"_OverlayColor","type":"Color","value":[0,0,0,0]}]})"},
            {"plain", AssetKind::Material, R"({"shader":"Builtin/Unlit"})"}}));
        Put("broken.ab", Bundle({{"broken", AssetKind::Template, R"({"name":"broken","layer":99})"}}));
        Put("notes.ab", Bundle({{"readme", AssetKind::Text, "hello"}}));
        Put("prefab/debug/error.ab", Bundle({{"error", AssetKind::Template, Tpl("error")}}));
        Put("shader.ab", Bundle(Shaders()));
        for (int i = 0; i < 14; ++i) Put("disk" + std::to_string(i) + ".ab", Bundle({{"t", AssetKind::Text, "x"}}));
        PutMoreBundles();
        bundles_->Start();
    }
    void TearDown() override {
        Reset();
        EngineTest::TearDown();
    }
    static void Reset() { BuiltInBundles::Reset(); }
    // The manifest's bundle records; a subclass adds its own bundles' dependencies.
    virtual std::string ManifestBundles() {
        return R"({"name":"hero.ab","dependencies":["skin.ab","fx.ab"]},{"name":"skin.ab"},)"
               R"({"name":"fx.ab","dependencies":["skin.ab"]})";
    }
    // The shaders of "shader.ab".
    virtual std::vector<BundleEntry> Shaders() {
        return {{"Hair", AssetKind::Shader, R"({"name":"Vantor/Hair"})"}, {"Glow", AssetKind::Shader, R"({"name":"Vantor/Glow"})"}};
    }
    // A subclass's own bundles, put before the mapping is written.
    virtual void PutMoreBundles() {}
    void Put(const std::string& localPath, const std::string& bytes) { bundles_->Put(localPath, bytes); }
    // One frame as the engine runs it: budget start, routines, end of frame.
    void Frame() { BuiltInBundles::Frame(clock()); }
    void SpendBudget() { BuiltInBundles::SpendBudget(clock()); }
    std::unique_ptr<BuiltInBundles> bundles_;
};

}  // namespace ResourceFixture
