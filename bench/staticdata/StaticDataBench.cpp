// Reading every record of a generated binary.raw of 10,000 templates through the reader,
// against reading the same file's bytes once. Each benchmark reports "ratio": its time over
// the raw read's time, both measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "staticdata/BinaryFileReader.h"
#include "staticdata/DataClasses.h"
#include "staticdata/StaticDataSummary.h"
#include "staticdata/fixtures/BinaryWriter.h"

using namespace StaticData;

namespace {

constexpr int kTemplates = 10000;

const std::string& FilePath() {
    static const std::string path = [] {
        Fixtures::BinaryFileBuilder b;
        for (int i = 0; i < kTemplates; ++i) {
            if (i % 2 == 0) {
                auto t = std::make_shared<I18nTemplate>();
                t->ID = i;
                t->text_zh_cn = "文本 " + std::to_string(i);
                t->text_en_us = "text " + std::to_string(i);
                b.AddRecord(t);
            } else {
                auto m = std::make_shared<MonsterTemplate>();
                m->ID = i;
                m->ai = "ai";
                m->aiType = "melee";
                auto body = std::make_shared<CharacterDataTemplate>();
                body->ID = i;
                body->name = "body";
                body->resourcePath = "monsters/body";
                body->normalSkillIds.emplace(std::vector<int32_t>{1, 2, 3});
                m->dataTemplate = body;
                b.AddRecord(m);
            }
        }
        const auto p = (std::filesystem::temp_directory_path() / "vantor-staticdata-bench.raw").string();
        b.WriteTo(p);
        return p;
    }();
    return path;
}

double RawReadSeconds() {
    const auto start = std::chrono::steady_clock::now();
    std::ifstream f(FilePath(), std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    benchmark::DoNotOptimize(bytes.data());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Report(benchmark::State& state, double measured, double raw) {
    state.counters["ratio"] = raw > 0 ? measured / raw : 0;
    state.counters["records"] = kTemplates;
}

// The baseline itself.
void BM_RawFileRead(benchmark::State& state) {
    double raw = 0;
    for (auto _ : state) raw += RawReadSeconds();
    Report(state, raw, raw);
}

// One read cycle, every record sought and read in it.
void BM_ReadAllRecordsOneCycle(benchmark::State& state) {
    BinaryFileReader reader(FilePath());
    reader.BeginRead();
    reader.EndRead();
    const auto ids = *reader.FindTemplateIDs("I18nTemplate");
    const auto monsters = *reader.FindTemplateIDs("MonsterTemplate");
    double measured = 0, raw = 0;
    for (auto _ : state) {
        raw += RawReadSeconds();
        const auto start = std::chrono::steady_clock::now();
        reader.BeginRead();
        std::shared_ptr<IStaticData> rec;
        for (int32_t id : ids) {
            reader.ReadTemplate("I18nTemplate", id);
            StaticDataSummary::Read(reader, rec, "I18nTemplate");
        }
        for (int32_t id : monsters) {
            reader.ReadTemplate("MonsterTemplate", id);
            StaticDataSummary::Read(reader, rec, "MonsterTemplate");
        }
        reader.EndRead();
        benchmark::DoNotOptimize(rec);
        measured += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    Report(state, measured, raw);
}

// As the caches read: one open, seek, read and close per record.
void BM_ReadAllRecordsCyclePerRecord(benchmark::State& state) {
    BinaryFileReader reader(FilePath());
    reader.BeginRead();
    reader.EndRead();
    const auto ids = *reader.FindTemplateIDs("MonsterTemplate");
    double measured = 0, raw = 0;
    for (auto _ : state) {
        raw += RawReadSeconds();
        const auto start = std::chrono::steady_clock::now();
        std::shared_ptr<IStaticData> rec;
        for (int32_t id : ids) {
            reader.BeginRead();
            reader.ReadTemplate("MonsterTemplate", id);
            StaticDataSummary::Read(reader, rec, "MonsterTemplate");
            reader.EndRead();
        }
        benchmark::DoNotOptimize(rec);
        measured += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    Report(state, measured, raw);
}

}  // namespace

BENCHMARK(BM_RawFileRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAllRecordsOneCycle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAllRecordsCyclePerRecord)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
