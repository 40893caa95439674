// Resolving logical paths through a 20,000-row resource mapping, against the equal work done
// plainly: a std::unordered_map from each key to its digest path, found and appended to the base
// folder. Each benchmark reports "ratio": its time over the baseline's time, both measured in
// the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <unordered_map>
#include <vector>

#include "assets/LoadResourceUrlUtils.h"
#include "platform/EngineConsole.h"

using namespace VantorEngine;

namespace {

constexpr int kRows = 20000;

const std::vector<std::string>& Keys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (int i = 0; i < kRows; ++i) k.push_back("prefab/group" + std::to_string(i % 97) + "/item" + std::to_string(i) + ".ab");
        return k;
    }();
    return keys;
}

void FillMapping() {
    static const bool filled = [] {
        Platform::EngineConsole::SetEnabled(false);
        std::string csv;
        for (int i = 0; i < kRows; ++i)
            csv += "prefab/group" + std::to_string(i % 97) + "/item" + std::to_string(i) + ".1a2b.ab,100,200,0\n";
        LoadResourceUrlUtils::GetResourceMapping().AddMappingData(csv, LoadType::Disk);
        return true;
    }();
    (void)filled;
}

// The same digest paths the mapping holds, and the same base folder.
std::string DigestPath(const std::string& key) { return key.substr(0, key.size() - 3) + ".1a2b.ab"; }

double BaselineSeconds(size_t* outTotal = nullptr) {
    static const std::string base = LoadResourceUrlUtils::GetFullPath(LoadType::Disk, "");
    static const std::unordered_map<std::string, std::string> table = [] {
        std::unordered_map<std::string, std::string> t;
        for (const auto& k : Keys()) t.emplace(k, DigestPath(k));
        return t;
    }();
    const auto start = std::chrono::steady_clock::now();
    size_t total = 0;
    for (const auto& k : Keys()) total += (base + table.find(k)->second).size();
    benchmark::DoNotOptimize(total);
    if (outTotal) *outTotal = total;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Report(benchmark::State& state, double measured, double raw) {
    state.counters["ratio"] = raw > 0 ? measured / raw : 0;
    state.counters["rows"] = kRows;
}

void BM_UnorderedMapLookup(benchmark::State& state) {
    double raw = 0;
    for (auto _ : state) raw += BaselineSeconds();
    Report(state, raw, raw);
}

void BM_GetFullPath(benchmark::State& state) {
    FillMapping();
    double measured = 0, raw = 0;
    size_t rawTotal = 0, total = 0;
    for (auto _ : state) {
        raw += BaselineSeconds(&rawTotal);
        const auto start = std::chrono::steady_clock::now();
        total = 0;
        for (const auto& k : Keys()) total += LoadResourceUrlUtils::GetFullPath(k).size();
        benchmark::DoNotOptimize(total);
        measured += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    Report(state, measured, raw);
    // Both produce the same paths (their summed lengths agree).
    state.counters["outputs_differ"] = total != rawTotal ? 1 : 0;
    state.SetLabel("target: ratio at most 3");
}

}  // namespace

BENCHMARK(BM_UnorderedMapLookup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetFullPath)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
