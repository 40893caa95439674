// 200 template nodes with one shared dependency, loaded and handled through the resource
// layer's queue, against loading the same 201 bundle files and their main assets directly;
// and spawning and recycling a pooled clone, against Instantiate and destroy of the same
// template. Each benchmark reports "ratio": its time over its baseline's time, both measured
// in the same run. The files are in the process's own temporary folder.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "assets/LoadResourceUrlUtils.h"
#include "assets/ResourceTools.h"
#include "assets/resource/ResourcePools.h"
#include "engine/CoroutineManager.h"
#include "engine/TickTools.h"
#include "platform/Application.h"
#include "platform/EngineConsole.h"
#include "platform/Time.h"
#include "platform/assets/AssetBundle.h"
#include "platform/scene/Scene.h"
#include "../BenchTemp.h"

using namespace VantorEngine;
namespace fs = std::filesystem;

namespace {

// Builds a small content folder once and times two pairs of operations on it. F creates the
// Fixture, which writes the bundles, manifest and mapping and then initialises the resource layer
// over them. The loading pair reads the same files on both sides and unloads them after each pass,
// so that every pass starts without them. The pool pair works on one pool that ReadyPool makes
// from t0.ab and keeps for the process. Loads through the layer finish only as frames are ticked,
// so the code runs its own frame loop on a simulated clock.
constexpr int kTemplates = 200;

std::string Bytes(const std::vector<Platform::BundleEntry>& entries) {
    std::string bytes, error;
    Platform::BundleFile::Write(entries, bytes, error);
    return bytes;
}

// The constructor's order matters: paths and clock are set first, then all files are written, and
// only then do InitBaseUrl and Init run. The files list holds the 201 bundles the baseline loads,
// with shared.ab in front of the templates that depend on it.
struct Fixture {
    std::string builtin;
    std::vector<std::string> files;
    std::shared_ptr<Platform::SimulatedClock> clock = std::make_shared<Platform::SimulatedClock>();

    Fixture() {
        Platform::EngineConsole::SetEnabled(false);
        Platform::Time::SetClock(clock);
        const fs::path root = BenchTemp::Dir() / "resource";
        Platform::Application::SetRoot(root.string());
        Platform::Application::SetStreamingAssetsPath((root / "streaming").string());
        builtin = (root / "streaming/resFolder").string();
        fs::create_directories(builtin);
        std::string rows;
        std::string manifest = R"({"bundles":[{"name":"shared.ab"})";
        auto put = [&](const std::string& name, const std::string& bytes) {
            // Cuts the three characters of ".ab" and adds the digest form: "t0.ab" becomes
            // "t0.1a2b.ab". The name passed in must therefore end in ".ab".
            const std::string digestName = name.substr(0, name.size() - 3) + ".1a2b.ab";
            std::ofstream(builtin + "/" + digestName, std::ios::binary) << bytes;
            rows += digestName + "," + std::to_string(bytes.size()) + "," + std::to_string(bytes.size()) + ",0\n";
            files.push_back(builtin + "/" + digestName);
        };
        put("shared.ab", Bytes({{"tex", Platform::AssetKind::Texture2D, R"({"width":64,"height":64})"}}));
        for (int i = 0; i < kTemplates; ++i) {
            const std::string name = "t" + std::to_string(i) + ".ab";
            put(name, Bytes({{"t", Platform::AssetKind::Template,
                              R"({"name":"t","children":[{"name":"a"},{"name":"b","children":[{"name":"c"}]}]})"}}));
            // The shared entry opens the list, so each template can start with a comma.
            manifest += R"(,{"name":")" + name + R"(","dependencies":["shared.ab"]})";
        }
        manifest += "]}";
        const std::string gab = Bytes({{"BundleManifest", Platform::AssetKind::Manifest, manifest}});
        // Written without put, so that the manifest's bundle gets a mapping row but stays out of
        // files; the baseline would otherwise load 202 bundles.
        std::ofstream(builtin + "/gab.1a2b.ab", std::ios::binary) << gab;
        rows += "gab.1a2b.ab," + std::to_string(gab.size()) + "," + std::to_string(gab.size()) + ",0\n";
        std::ofstream(builtin + "/mapping", std::ios::binary) << rows;
        LoadResourceUrlUtils::InitBaseUrl();
        ResourceManager::Instance().Init();
    }
};

// Never deleted, so no destructor of the Fixture runs at exit.
Fixture& F() {
    static Fixture* f = new Fixture();
    return *f;
}

// The baseline: every file's bundle and main asset loaded; they are unloaded outside the clock,
// as the measured side's nodes are disposed and their bundles unloaded outside it.
double RawSeconds() {
    std::vector<std::shared_ptr<Platform::AssetBundle>> bundles;
    // Reserved ahead, so the vector does not reallocate inside the clock.
    bundles.reserve(F().files.size());
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& file : F().files) {
        auto bundle = Platform::AssetBundle::LoadFromFile(file);
        // Each of these bundles was written with a single entry, so the first name is its main
        // asset.
        benchmark::DoNotOptimize(bundle->LoadAsset(bundle->GetAllAssetNames().front()));
        bundles.push_back(std::move(bundle));
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Passing true destroys the loaded assets along with the bundle, so the next pass has to load
    // them again.
    for (auto& bundle : bundles) bundle->Unload(true);
    return seconds;
}

void Report(benchmark::State& state, double measured, double raw) {
    state.counters["ratio"] = raw > 0 ? measured / raw : 0;
    state.counters["templates"] = kTemplates;
}

void BM_RawLoadFromFile(benchmark::State& state) {
    F();
    double raw = 0;
    for (auto _ : state) raw += RawSeconds();
    Report(state, raw, raw);
}

// RawSeconds runs first in each iteration and has unloaded its bundles by the time the queue is
// filled. The clock covers both the requests and the frames until the last callback; the clean-up
// after it is not counted.
void BM_TemplateNodesThroughTheQueue(benchmark::State& state) {
    Fixture& f = F();
    double measured = 0, raw = 0;
    for (auto _ : state) {
        raw += RawSeconds();
        const auto start = std::chrono::steady_clock::now();
        std::vector<ResourcePrefabPtr> nodes;
        int handled = 0;
        for (int i = 0; i < kTemplates; ++i)
            nodes.push_back(ResourceTools::LoadResourcePrefab("t" + std::to_string(i) + ".ab", [&](const ResourcePrefabPtr&) { ++handled; }));
        // One round stands for one frame: ticks, coroutines, end of frame, then the clock moves
        // on. There is no sleep, so the measured time is work and not frame pacing.
        for (int frame = 0; handled < kTemplates && frame < 10000; ++frame) {
            TickTools::Tick(0.02f);
            CoroutineManager::Tick();
            Platform::Scene::EndOfFrame();
            f.clock->Advance(0.001);
        }
        measured += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        for (auto& n : nodes) n->Dispose();
        // The manifest's bundle stays loaded, because Init runs only once, in the Fixture. Names
        // such as "t0.1a2b.ab" do not contain "gab." and are unloaded.
        for (const auto& b : Platform::AssetBundle::GetAllLoadedAssetBundles())
            if (b->name().find("gab.") == std::string::npos) b->Unload(true);
        // Without this, cached items could outlive their bundles into the next iteration.
        ResourceItem::_cachedResources().clear();
    }
    Report(state, measured, raw);
}

constexpr int kRounds = 1000;

// The pool is made on the first call and reused by both pool benchmarks. Its callback is empty
// because the loop asks GetPool after each frame whether the pool is ready, for at most 100
// frames.
ResourceGameObjectPoolPtr ReadyPool() {
    static ResourceGameObjectPoolPtr pool = [] {
        Fixture& f = F();
        ResourceGameObjectPool::CreatePool("t0.ab", [](const ResourceGameObjectPoolPtr&) {});
        for (int frame = 0; !ResourceGameObjectPool::GetPool("t0.ab") && frame < 100; ++frame) {
            TickTools::Tick(0.02f);
            CoroutineManager::Tick();
            Platform::Scene::EndOfFrame();
            f.clock->Advance(0.001);
        }
        return ResourceGameObjectPool::GetPool("t0.ab");
    }();
    return pool;
}

// Clones the pool's own template, so both sides of the ratio work on the same object tree.
// DestroyImmediate keeps the cost of destruction inside the clock instead of leaving it to the end
// of a frame.
double InstantiateSeconds() {
    Platform::GameObject* tpl = ReadyPool()->gameObject();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRounds; ++i) Platform::Object::DestroyImmediate(Platform::GameObject::Instantiate(tpl));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_InstantiateAndDestroy(benchmark::State& state) {
    // Called before the loop, so that making the pool is not part of the first iteration.
    ReadyPool();
    double raw = 0;
    for (auto _ : state) raw += InstantiateSeconds();
    state.counters["ratio"] = 1;
}

void BM_PoolSpawnAndRecycle(benchmark::State& state) {
    auto pool = ReadyPool();
    double measured = 0, raw = 0;
    for (auto _ : state) {
        raw += InstantiateSeconds();
        const auto start = std::chrono::steady_clock::now();
        // Each clone goes back before the next Spawn, so this loop has at most one out at a time
        // and measures reuse, not growth of the pool.
        for (int i = 0; i < kRounds; ++i) pool->Recycle(pool->Spawn(true));
        measured += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["ratio"] = raw > 0 ? measured / raw : 0;
}

}  // namespace

// Benchmarks run in this order by default, so both users of the pool are done before
// BM_TemplateNodesThroughTheQueue unloads the template bundles, t0.ab among them.
BENCHMARK(BM_InstantiateAndDestroy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PoolSpawnAndRecycle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawLoadFromFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TemplateNodesThroughTheQueue)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
