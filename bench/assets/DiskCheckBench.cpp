// The check of the downloaded files at each start (DiskFileCheck), on the demo's content (its
// files copied under their digest names) and on 1,000 files of 64 KiB. The baseline is one
// stat() per file, the least any check of presence does; "ratio" is each benchmark's time over
// the baseline's, both measured in the same run. A warm start (every stamp fits) should stay
// near the baseline; a cold one (no stamps: every file's digest read) is what a first start or
// a copied root pays once.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "../BenchTemp.h"
#include "assets/launcher/DiskFileCheck.h"
#include "engine/Md5Utilities.h"
#include "platform/EngineConsole.h"

using namespace VantorEngine;
namespace fs = std::filesystem;

namespace {

struct Folder {
    std::string path;
    std::vector<MappingItem> items;
    std::int64_t bytes = 0;
    std::string Stamps() const { return path + "/" + DiskFileCheck::FileName; }
    std::string Full(const MappingItem& item) const { return path + "/" + item.LocalPathWithDigest; }
};

void Add(Folder& f, const std::string& stem, const std::string& ext, const std::string& content) {
    const std::string name = stem + "." + Md5Utilities::GetShortDigest(content) + ext;
    fs::create_directories(fs::path(f.path + "/" + name).parent_path());
    std::ofstream(f.path + "/" + name, std::ios::binary) << content;
    f.items.emplace_back(stem + ext, name, static_cast<std::int64_t>(content.size()), 0, LoadType::Disk);
    f.bytes += static_cast<std::int64_t>(content.size());
}

// The folders go with the process.
std::string TempFolder(const char* name) {
    const std::string p = BenchTemp::File(std::string("diskcheck_") + name);
    fs::create_directories(p);
    return p;
}

const Folder& Synthetic() {
    static const Folder folder = [] {
        Folder f;
        f.path = TempFolder("synthetic");
        std::mt19937 random(5);
        for (int i = 0; i < 1000; ++i) {
            std::string content(64 * 1024, '\0');
            for (auto& c : content) c = static_cast<char>(random());
            Add(f, "prefab/g" + std::to_string(i % 31) + "/f" + std::to_string(i), ".ab", content);
        }
        return f;
    }();
    return folder;
}

// The demo's files as the content server holds them, each under the digest of its bytes.
const Folder& Demo() {
    static const Folder folder = [] {
        Folder f;
        f.path = TempFolder("demo");
        // The folder of the demo's mapping: the files of one version and platform.
        std::string served;
        for (const auto& e : fs::recursive_directory_iterator(std::string(VANTOR_CONTENT_SERVER_DIR) + "/resource")) {
            if (served.empty() && e.path().filename().string().rfind("mapping.", 0) == 0) served = e.path().parent_path().string();
        }
        for (const auto& e : fs::recursive_directory_iterator(served)) {
            if (!e.is_regular_file()) continue;
            const std::string rel = fs::relative(e.path(), served).string();
            const auto name = e.path().filename().string();
            const auto dot = name.find('.');
            if (dot == std::string::npos || name.size() < dot + 6 || name.rfind("mapping.", 0) == 0) continue;
            std::ifstream in(e.path(), std::ios::binary);
            const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            const std::string stem = (fs::path(rel).parent_path() / name.substr(0, dot)).string();
            Add(f, stem, name.substr(dot + 5), content);
        }
        return f;
    }();
    return folder;
}

double StatSeconds(const Folder& f) {
    const auto start = std::chrono::steady_clock::now();
    std::int64_t total = 0;
    for (const auto& item : f.items) {
        struct stat st {};
        if (::stat(f.Full(item).c_str(), &st) == 0) total += st.st_size;
    }
    benchmark::DoNotOptimize(total);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One start's check of every file; with `stamped`, over the stamps a clean start left.
double CheckSeconds(const Folder& f, bool stamped, int* digests) {
    fs::remove(f.Stamps());
    if (stamped) {
        DiskFileCheck first(f.Stamps());
        for (const auto& item : f.items) first.Check(item, f.Full(item));
        first.Save();
    }
    const auto start = std::chrono::steady_clock::now();
    DiskFileCheck check(f.Stamps());
    int good = 0;
    for (const auto& item : f.items) good += check.Check(item, f.Full(item)) == DiskFileCheck::Verdict::Good;
    check.Save();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (good != static_cast<int>(f.items.size())) throw std::runtime_error("a file of the benchmark is not good");
    *digests = check.DigestsRead();
    return seconds;
}

void Run(benchmark::State& state, const Folder& f, bool stamped) {
    Platform::EngineConsole::SetEnabled(false);
    double measured = 0, raw = 0;
    int digests = 0;
    for (auto _ : state) {
        raw += StatSeconds(f);
        measured += CheckSeconds(f, stamped, &digests);
    }
    state.counters["ratio"] = raw > 0 ? measured / raw : 0;
    state.counters["files"] = static_cast<double>(f.items.size());
    state.counters["MiB"] = static_cast<double>(f.bytes) / 1048576.0;
    state.counters["digests_read"] = digests;
    state.counters["ms_per_start"] = measured * 1000.0 / static_cast<double>(state.iterations());
}

void BM_Demo_Warm(benchmark::State& state) { Run(state, Demo(), true); }
void BM_Demo_Cold(benchmark::State& state) { Run(state, Demo(), false); }
void BM_1000Files_Warm(benchmark::State& state) { Run(state, Synthetic(), true); }
void BM_1000Files_Cold(benchmark::State& state) { Run(state, Synthetic(), false); }

}  // namespace

BENCHMARK(BM_Demo_Warm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Demo_Cold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_1000Files_Warm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_1000Files_Cold)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
