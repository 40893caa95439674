// Loading a 1 MiB bundle from its file and reading its template (main asset), against the
// equal work done plainly: the file's bytes read with one read(), the template's JSON parsed
// from them with the same JSON library, the same object tree built from it by hand-written code
// (names, layers, transforms, box colliders) and the parsed JSON and the bytes freed, all inside
// the clock; each side's tree is destroyed outside it. Each benchmark reports "ratio": its time
// over the baseline's time, both measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/EngineConsole.h"
#include "platform/assets/AssetBundle.h"
#include "platform/assets/TemplateCodec.h"
#include "platform/physics/Physics.h"
#include "../BenchTemp.h"

using namespace Platform;
using nlohmann::json;

namespace {

constexpr size_t kTargetBytes = 1 << 20;

// A wide, three-level tree of posed objects with colliders, grown until it fills 1 MiB.
std::string TemplateText() {
    json root = {{"name", "stage"}, {"children", json::array()}};
    int n = 0;
    while (root.dump().size() < kTargetBytes) {
        json group = {{"name", "group" + std::to_string(n)}, {"children", json::array()}};
        for (int i = 0; i < 20; ++i, ++n) {
            group["children"].push_back(
                {{"name", "prop" + std::to_string(n)},
                 {"layer", n % 32},
                 {"components",
                  {{{"type", "Transform"}, {"localPosition", {n * 0.5, 1.25, -n * 0.25}}, {"localRotation", {0, 0.38268343, 0, 0.9238795}}},
                   {{"type", "BoxCollider"}, {"center", {0, 0.5, 0}}, {"size", {1, 1, 1}}}}}});
        }
        root["children"].push_back(std::move(group));
    }
    return root.dump();
}

const std::string& FilePath() {
    static const std::string path = [] {
        std::string bytes, error;
        BundleFile::Write({{"stage", AssetKind::Template, TemplateText()}}, bytes, error);
        const auto p = BenchTemp::File("asset-bench.ab");
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }();
    return path;
}

// Where the template's text lies in the file (the container stores it as it is).
std::pair<size_t, size_t> TemplateSpan() {
    static const auto span = [] {
        std::ifstream f(FilePath(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        const std::string text = TemplateText();
        const size_t at = bytes.find(text);
        if (at == std::string::npos) throw std::runtime_error("the bundle does not hold its template as text");
        return std::make_pair(at, text.size());
    }();
    return span;
}

Vector3 Vec3(const json& j) { return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()}; }

// The tree TemplateText describes, built by code that knows its shape.
GameObject* BuildByHand(const json& node) {
    GameObject* go = GameObject::CreateTemplate(node["name"].get<std::string>());
    if (auto layer = node.find("layer"); layer != node.end()) go->SetLayer(layer->get<int>());
    if (auto components = node.find("components"); components != node.end()) {
        for (const json& c : *components) {
            const auto& type = c["type"].get_ref<const std::string&>();
            if (type == "Transform") {
                const json& r = c["localRotation"];
                go->transform()->SetLocalPosition(Vec3(c["localPosition"]));
                go->transform()->SetLocalRotation(
                    {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()});
            } else if (type == "BoxCollider") {
                auto* box = go->AddComponent<BoxCollider>();
                box->center = Vec3(c["center"]);
                box->size = Vec3(c["size"]);
            }
        }
    }
    if (auto children = node.find("children"); children != node.end()) {
        for (const json& child : *children) BuildByHand(child)->transform()->SetParent(go->transform(), false);
    }
    return go;
}

// The baseline's seconds; its tree goes to `built` (null: destroyed at once).
double HandBuiltSeconds(GameObject** built = nullptr) {
    const auto [at, size] = TemplateSpan();
    const auto start = std::chrono::steady_clock::now();
    GameObject* root = nullptr;
    {
        const int fd = ::open(FilePath().c_str(), O_RDONLY);
        struct stat st {};
        ::fstat(fd, &st);
        std::vector<char> bytes(static_cast<size_t>(st.st_size));
        const ssize_t got = ::read(fd, bytes.data(), bytes.size());
        ::close(fd);
        if (got != st.st_size) throw std::runtime_error("short read");
        const json parsed = json::parse(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                        bytes.begin() + static_cast<std::ptrdiff_t>(at + size));
        root = BuildByHand(parsed);
    }
    benchmark::DoNotOptimize(root);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (built) {
        *built = root;
    } else {
        Object::DestroyImmediate(root);
    }
    return seconds;
}

void Report(benchmark::State& state, double measured, double raw) {
    state.counters["ratio"] = raw > 0 ? measured / raw : 0;
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(FilePath()));
}

void BM_ReadParseAndBuild(benchmark::State& state) {
    TemplateSpan();
    double raw = 0;
    for (auto _ : state) raw += HandBuiltSeconds();
    Report(state, raw, raw);
}

void BM_LoadBundleAndTemplate(benchmark::State& state) {
    EngineConsole::SetEnabled(false);
    TemplateSpan();
    {
        // Both sides build the same tree.
        GameObject* hand = nullptr;
        HandBuiltSeconds(&hand);
        auto bundle = AssetBundle::LoadFromFile(FilePath());
        auto stage = bundle->LoadAsset<TemplateAsset>("stage");
        const bool same = stage && TemplateCodec::ToText(*stage->gameObject()) == TemplateCodec::ToText(*hand);
        Object::DestroyImmediate(hand);
        bundle->Unload(true);
        if (!same) {
            state.SkipWithError("the hand-built tree differs from the bundle's template");
            return;
        }
    }
    double measured = 0, raw = 0;
    for (auto _ : state) {
        raw += HandBuiltSeconds();
        const auto start = std::chrono::steady_clock::now();
        auto bundle = AssetBundle::LoadFromFile(FilePath());
        auto stage = bundle->LoadAsset<TemplateAsset>("stage");
        benchmark::DoNotOptimize(stage->gameObject());
        measured += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        bundle->Unload(true);
    }
    Report(state, measured, raw);
}

}  // namespace

BENCHMARK(BM_ReadParseAndBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadBundleAndTemplate)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
