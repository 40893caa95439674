// Reading every record of generated binary.raw files through the reader, against one POSIX
// read() of the same file into memory, measured in the same run. Each side is timed right after
// an untimed run of itself, so both are timed warm (the file in the page cache, the side's own
// buffers in the CPU caches) rather than one in the state the other left. Each benchmark
// reports "ratio": its time over the raw read's time. The files are the process's own.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "staticdata/BinaryFileReader.h"
#include "staticdata/DataClasses.h"
#include "staticdata/StaticDataSummary.h"
#include "staticdata/fixtures/BinaryWriter.h"
#include "BenchRecordMix.h"
#include "../BenchTemp.h"

using namespace StaticData;

namespace {

// The thread's CPU time (user and system), so that other work on the machine, which stops
// this thread at random, weighs on neither side of a ratio.
struct Clock {
    using time_point = double;
    static double now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    }
};

double Seconds(Clock::time_point start) { return Clock::now() - start; }

// The seconds of `pass`, run once untimed first so that it is timed warm.
template <class F>
double WarmSeconds(F&& pass) {
    pass();
    const auto start = Clock::now();
    pass();
    return Seconds(start);
}

const std::string& FilePath(int templates) {
    static std::map<int, std::string> paths;
    auto it = paths.find(templates);
    if (it != paths.end()) return it->second;
    Fixtures::BinaryFileBuilder b;
    for (int i = 0; i < templates; ++i) b.AddRecord(StaticDataBench::MixRecord(i));
    const auto p = BenchTemp::File("staticdata-bench-" + std::to_string(templates) + ".raw");
    b.WriteTo(p);
    return paths.emplace(templates, p).first->second;
}

// The baseline: open, one read() of the whole file into a buffer made beforehand, close.
class RawRead {
public:
    explicit RawRead(const std::string& path) : path_(path), bytes_(std::filesystem::file_size(path)) {}

    void Read() {
        const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
        ssize_t n = fd < 0 ? -1 : ::read(fd, bytes_.data(), bytes_.size());
        if (fd >= 0) ::close(fd);
        benchmark::DoNotOptimize(n);
        benchmark::ClobberMemory();
        ok_ = ok_ && n == static_cast<ssize_t>(bytes_.size());
    }
    double Seconds() {
        return WarmSeconds([this] { Read(); });
    }
    bool ok() const { return ok_; }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    std::string path_;
    std::vector<uint8_t> bytes_;
    bool ok_ = true;
};

struct Lookups {
    std::vector<int32_t> texts;
    std::vector<int32_t> monsters;
};

Lookups IdsOf(BinaryFileReader& reader) {
    reader.BeginRead();
    reader.EndRead();
    return {*reader.FindTemplateIDs("I18nTemplate"), *reader.FindTemplateIDs("MonsterTemplate")};
}

// Every record, in one open cycle; the number of records read.
int ReadEveryRecord(BinaryFileReader& reader, const Lookups& ids) {
    int read = 0;
    reader.BeginRead();
    std::shared_ptr<IStaticData> rec;
    for (int32_t id : ids.texts) {
        reader.ReadTemplate("I18nTemplate", id);
        StaticDataSummary::Read(reader, rec, "I18nTemplate");
        read += rec != nullptr;
    }
    for (int32_t id : ids.monsters) {
        reader.ReadTemplate("MonsterTemplate", id);
        StaticDataSummary::Read(reader, rec, "MonsterTemplate");
        read += rec != nullptr;
    }
    reader.EndRead();
    return read;
}

void Report(benchmark::State& state, double measured, double raw, int templates) {
    state.counters["ratio"] = raw > 0 ? measured / raw : 0;
    state.counters["records"] = templates;
}

// The baseline itself, for the absolute figure.
void BM_PosixRead(benchmark::State& state) {
    const int templates = static_cast<int>(state.range(0));
    RawRead raw(FilePath(templates));
    double seconds = 0;
    for (auto _ : state) seconds += raw.Seconds();
    if (!raw.ok()) state.SkipWithError("the file could not be read in one read()");
    Report(state, seconds, seconds, templates);
}

// As a new user reads: a fresh reader parses the header, then every record in one cycle.
void BM_ReadAllRecords(benchmark::State& state) {
    const int templates = static_cast<int>(state.range(0));
    const std::string& path = FilePath(templates);
    RawRead raw(path);
    Lookups ids;
    {
        BinaryFileReader reader(path);
        ids = IdsOf(reader);
    }
    double measured = 0, seconds = 0;
    for (auto _ : state) {
        seconds += raw.Seconds();
        int read = 0;
        measured += WarmSeconds([&] {
            BinaryFileReader reader(path);
            read = ReadEveryRecord(reader, ids);
        });
        if (read != templates) {
            state.SkipWithError("not every record was read");
            return;
        }
    }
    Report(state, measured, seconds, templates);
}

// The record walk alone, over the bytes the baseline read into memory.
void BM_WalkRecordsInMemory(benchmark::State& state) {
    const int templates = static_cast<int>(state.range(0));
    RawRead raw(FilePath(templates));
    raw.Read();
    auto reader = BinaryFileReader::FromBytes(raw.Bytes());
    const Lookups ids = IdsOf(*reader);
    double measured = 0, seconds = 0;
    for (auto _ : state) {
        seconds += raw.Seconds();
        int read = 0;
        measured += WarmSeconds([&] { read = ReadEveryRecord(*reader, ids); });
        if (read != templates) {
            state.SkipWithError("not every record was read");
            return;
        }
    }
    Report(state, measured, seconds, templates);
}

// As the caches read: one open, seek, read and close per record.
void BM_ReadAllRecordsCyclePerRecord(benchmark::State& state) {
    const int templates = static_cast<int>(state.range(0));
    const std::string& path = FilePath(templates);
    RawRead raw(path);
    BinaryFileReader reader(path);
    const Lookups ids = IdsOf(reader);
    double measured = 0, seconds = 0;
    for (auto _ : state) {
        seconds += raw.Seconds();
        measured += WarmSeconds([&] {
            std::shared_ptr<IStaticData> rec;
            for (int32_t id : ids.monsters) {
                reader.BeginRead();
                reader.ReadTemplate("MonsterTemplate", id);
                StaticDataSummary::Read(reader, rec, "MonsterTemplate");
                reader.EndRead();
            }
            benchmark::DoNotOptimize(rec);
        });
    }
    Report(state, measured, seconds, static_cast<int>(ids.monsters.size()));
}

// Whether the cost is linear: "growth" is the time for 40,000 templates over the time for
// 10,000 (4 for linear), both read as BM_ReadAllRecords does (warm), alternately in the same loop.
void BM_LinearGrowth(benchmark::State& state) {
    const std::string& small = FilePath(10000);
    const std::string& large = FilePath(40000);
    Lookups smallIds, largeIds;
    {
        BinaryFileReader a(small), b(large);
        smallIds = IdsOf(a);
        largeIds = IdsOf(b);
    }
    double smallSeconds = 0, largeSeconds = 0;
    for (auto _ : state) {
        smallSeconds += WarmSeconds([&] {
            BinaryFileReader a(small);
            benchmark::DoNotOptimize(ReadEveryRecord(a, smallIds));
        });
        largeSeconds += WarmSeconds([&] {
            BinaryFileReader b(large);
            benchmark::DoNotOptimize(ReadEveryRecord(b, largeIds));
        });
    }
    state.counters["growth"] = smallSeconds > 0 ? largeSeconds / smallSeconds : 0;
}

}  // namespace

BENCHMARK(BM_PosixRead)->Arg(10000)->Arg(40000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadAllRecords)->Arg(10000)->Arg(40000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WalkRecordsInMemory)->Arg(10000)->Arg(40000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadAllRecordsCyclePerRecord)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LinearGrowth)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
