/*
 * Writes a small set of bundles to disk below a given root and points the engine's resource
 * services at it. The constructor clears those services, writes each bundle through Put, which
 * also collects its mapping row, then saves the mapping and starts the manager. Tests move loading
 * on with Frame or FramesUntil. The services are shared by the whole process, so two objects must
 * not be alive at once; the destructor clears them again but leaves the files on disk.
 */
#pragma once
// Character models that really load: an Android install whose built-in folder holds a knight
// (clips, bones, a ragdoll), a statue (no rigid bodies) and a sword, mapped, with a manifest,
// and the resource manager started. Frame() runs what a frame runs for the resource layer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "assets/LoadResourceUrlUtils.h"
#include "assets/ResourceTools.h"
#include "engine/CoroutineManager.h"
#include "engine/OS.h"
#include "engine/TickTools.h"
#include "platform/Application.h"
#include "platform/assets/AssetBundle.h"
#include "platform/scene/Scene.h"

namespace CharacterTests {

class ModelContent {
public:
    explicit ModelContent(const std::string& root) : root_(root) {
        // Clears what an earlier test may have left in the services before the new path is set.
        Reset();
        Platform::Application::SetStreamingAssetsPath(root_ + "/streaming");
        // The manifest lists bundles by plain name, while Put stores the files with an extra
        // ".1a2b" in theirs; the mapping holds the stored names.
        Put("gab.ab", {{"BundleManifest", Platform::AssetKind::Manifest,
                        R"({"bundles":[{"name":"model/knight.ab"},{"name":"model/statue.ab"},{"name":"prefab/sword.ab"}]})"}});
        Put("model/knight.ab", {{"knight", Platform::AssetKind::Template, R"({"name":"knight","components":[
                {"type":"Animation","clips":[{"name":"idle","length":1,"wrapMode":"Loop"},
                    {"name":"idle_2","length":2,"wrapMode":"Loop"},{"name":"run","length":1,"wrapMode":"Loop"},
                    {"name":"attack","length":0.5,"wrapMode":"Once"},{"name":"die","length":0.8,"wrapMode":"Once"},
                    {"name":"wave","length":1,"wrapMode":"Loop"}]}],
              "children":[
                {"name":"spine","components":[{"type":"Rigidbody"},{"type":"CharacterJoint"},{"type":"BoxCollider"}],
                 "children":[{"name":"hand_r"},{"name":"head","components":[{"type":"Rigidbody"}]}]},
                {"name":"tx_cj_shadow"},{"name":"carrayings"}]})"}});
        Put("model/statue.ab", {{"statue", Platform::AssetKind::Template, R"({"name":"statue","components":[
                {"type":"Animation","clips":[{"name":"idle","length":1,"wrapMode":"Loop"}]}],
              "children":[{"name":"hand_r"}]})"}});
        Put("prefab/sword.ab", {{"sword", Platform::AssetKind::Template, R"({"name":"sword","children":[{"name":"blade"}]})"}});
        // Has to follow the last Put, since rows_ is complete only then and Put has created the
        // folder. The temporary stream closes at the end of the statement, so the file is whole
        // before the next call.
        std::ofstream(std::filesystem::path(root_) / "streaming/resFolder/mapping", std::ios::binary) << rows_;
        VantorEngine::LoadResourceUrlUtils::InitBaseUrl();
        VantorEngine::ResourceManager::Instance().Init();
    }
    ~ModelContent() { Reset(); }

    // Frames until `done` holds (at most 50).
    template <class F>
    bool FramesUntil(F done) {
        // The condition is tested before each frame, so one that already holds costs none, and
        // once more after the fiftieth. The limit keeps a load that never ends from hanging the
        // test; it equals 50 * 0.02 = 1 s of ticks.
        for (int i = 0; i < 50; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    static void Frame() {
        VantorEngine::TickTools::Tick(0.02f);
        VantorEngine::CoroutineManager::Tick();
        Platform::Scene::EndOfFrame();
    }

private:
    static void Reset() {
        VantorEngine::ResourceManager::ResetForTests();
        VantorEngine::LoadResourceUrlUtils::ResetForTests();
        VantorEngine::StreamingAssetssHelper::ResetForTests();
        VantorEngine::OS::ResetForTests();
    }
    // Void because ASSERT_TRUE needs it. A failed write leaves only this call, and the constructor
    // carries on.
    void Put(const std::string& localPath, const std::vector<Platform::BundleEntry>& entries) {
        std::string bytes, error;
        ASSERT_TRUE(Platform::BundleFile::Write(entries, bytes, error)) << error;
        // Cuts the last three characters, so the path must end in ".ab": "model/knight.ab" is
        // stored as "model/knight.1a2b.ab".
        const std::string stem = localPath.substr(0, localPath.size() - 3) + ".1a2b.ab";
        const auto p = std::filesystem::path(root_) / "streaming/resFolder" / stem;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
        // One row per file with its size given twice: 120 bytes give
        // "model/knight.1a2b.ab,120,120,0".
        rows_ += stem + "," + std::to_string(bytes.size()) + "," + std::to_string(bytes.size()) + ",0\n";
    }
    std::string root_;
    std::string rows_;
};

}  // namespace CharacterTests
