// The static-data XML form of 10,000 templates (the binary benchmark's mix: I18nTemplate, and
// MonsterTemplate with its CharacterDataTemplate) in one document. The baseline is pugixml's
// parse of that text alone. BM_XmlRead reads the records from the text (the document loaded,
// every record read from it) and BM_XmlWrite writes them to text (the document's text written
// straight from the records); each reports "ratio", its time over the parse's,
// both measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/EngineConsole.h"
#include "staticdata/DataClasses.h"
#include "staticdata/StaticDataSummary.h"
#include "staticdata/xml/XmlSerializerUtility.h"
#include "BenchRecordMix.h"

using namespace StaticData;

namespace {

constexpr int kTemplates = 10000;

const std::vector<std::shared_ptr<IStaticData>>& Records() {
    static const auto records = [] {
        std::vector<std::shared_ptr<IStaticData>> out;
        for (int i = 0; i < kTemplates; ++i) out.push_back(StaticDataBench::MixRecord(i));
        return out;
    }();
    return records;
}

void WriteAll(pugi::xml_document& doc) {
    pugi::xml_node root = XmlSerializerUtility::CreateElement(doc, doc, "Records");
    for (const auto& r : Records()) StaticDataSummary::Write(doc, root, r.get(), "");
}

const std::string& Text() {
    static const std::string text = [] {
        pugi::xml_document doc;
        WriteAll(doc);
        return SaveXmlDocument(doc);
    }();
    return text;
}

double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double ParseSeconds() {
    const auto start = std::chrono::steady_clock::now();
    pugi::xml_document doc;
    benchmark::DoNotOptimize(doc.load_buffer(Text().data(), Text().size()));
    return Seconds(start);
}

void Report(benchmark::State& state, double measured, double parse) {
    state.counters["ratio"] = parse > 0 ? measured / parse : 0;
    state.counters["records"] = kTemplates;
}

void BM_XmlParse(benchmark::State& state) {
    double parse = 0;
    for (auto _ : state) parse += ParseSeconds();
    Report(state, parse, parse);
}

void BM_XmlRead(benchmark::State& state) {
    Platform::EngineConsole::SetEnabled(false);
    double measured = 0, parse = 0;
    int read = 0;
    for (auto _ : state) {
        parse += ParseSeconds();
        const auto start = std::chrono::steady_clock::now();
        auto loaded = LoadXmlDocument(Text(), "bench");
        const pugi::xml_node root = loaded.document->document_element();
        std::shared_ptr<IStaticData> rec;
        read = 0;
        for (pugi::xml_node e = root.first_child(); e; e = e.next_sibling()) {
            StaticDataSummary::Read(e, rec, e.attribute("Type").value());
            read += rec ? 1 : 0;
        }
        benchmark::DoNotOptimize(rec);
        measured += Seconds(start);
    }
    Report(state, measured, parse);
    state.counters["records_read"] = read;
    state.SetLabel("target: ratio at most 1.4");
}

void BM_XmlWrite(benchmark::State& state) {
    std::vector<const IStaticData*> records;
    for (const auto& r : Records()) records.push_back(r.get());
    double measured = 0, parse = 0, tree = 0;
    bool same = false;
    for (auto _ : state) {
        parse += ParseSeconds();
        auto start = std::chrono::steady_clock::now();
        const std::string text = StaticDataSummary::WriteDocument("Records", records);
        benchmark::DoNotOptimize(text.data());
        measured += Seconds(start);
        same = text == Text();
        start = std::chrono::steady_clock::now();
        pugi::xml_document doc;
        WriteAll(doc);
        benchmark::DoNotOptimize(SaveXmlDocument(doc).data());
        tree += Seconds(start);
    }
    Report(state, measured, parse);
    // The same text through a pugixml tree (records written into it, then saved), over the parse.
    state.counters["tree_ratio"] = parse > 0 ? tree / parse : 0;
    // The text written straight is the tree's saved text, which the baseline parses.
    state.counters["text_differs"] = same ? 0 : 1;
    state.SetLabel("target: ratio at most 1.5");
}

}  // namespace

BENCHMARK(BM_XmlParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlWrite)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
