#pragma once
// Runs a measure with 50, 200 and 800 monsters and reports the cost per unit of work at each, in
// nanoseconds, "ratio" (200 over 50) and "ratio_800" (800 over 50): 1 when the cost grows
// linearly with the monsters. Where the machine counts instructions (a hardware counter through
// perf_event_open), the instructions per unit at each size too ("instr_per_..."): flat
// instructions with a rising ratio point at memory rather than work. Under callgrind (run with
// --instr-atstart=no) each measured span is collected alone and dumped under its own name.
// Spans are timed in the thread's CPU time, so that other work on a loaded machine, which stops
// this thread at random, weighs on no size; one untimed run of the smallest size goes first, so
// that the first size measured is not also the one that warms the process up.
#include <benchmark/benchmark.h>

#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <time.h>

#include <cstdint>
#include <string>
#include <type_traits>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define VANTOR_BENCH_CALLGRIND 1
#endif

namespace BenchScaling {

constexpr int kSizes[] = {50, 200, 800};

// The cost of one measured span: its seconds and user-mode instructions (negative: not counted).
struct Cost {
    double seconds = 0;
    double instructions = -1;
};

// Times a span of work and counts its instructions where it can.
class Span {
public:
    explicit Span(std::string name) : name_(std::move(name)) {
        perf_event_attr attr{};
        attr.type = PERF_TYPE_HARDWARE;
        attr.size = sizeof attr;
        attr.config = PERF_COUNT_HW_INSTRUCTIONS;
        attr.disabled = 1;
        attr.exclude_kernel = 1;
        attr.exclude_hv = 1;
        fd_ = static_cast<int>(::syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0));
    }
    ~Span() {
        if (fd_ >= 0) ::close(fd_);
    }
    Span(const Span&) = delete;
    Span& operator=(const Span&) = delete;

    void Start() {
#ifdef VANTOR_BENCH_CALLGRIND
        CALLGRIND_ZERO_STATS;
        CALLGRIND_START_INSTRUMENTATION;
#endif
        if (fd_ >= 0) {
            ::ioctl(fd_, PERF_EVENT_IOC_RESET, 0);
            ::ioctl(fd_, PERF_EVENT_IOC_ENABLE, 0);
        }
        start_ = ThreadSeconds();
    }
    Cost Stop() {
        Cost cost;
        cost.seconds = ThreadSeconds() - start_;
        if (fd_ >= 0) {
            ::ioctl(fd_, PERF_EVENT_IOC_DISABLE, 0);
            std::uint64_t count = 0;
            if (::read(fd_, &count, sizeof count) == static_cast<ssize_t>(sizeof count)) {
                cost.instructions = static_cast<double>(count);
            }
        }
#ifdef VANTOR_BENCH_CALLGRIND
        CALLGRIND_STOP_INSTRUMENTATION;
        CALLGRIND_DUMP_STATS_AT(name_.c_str());
#endif
        return cost;
    }

private:
    static double ThreadSeconds() {
        timespec t{};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    }

    std::string name_;
    int fd_ = -1;
    double start_ = 0;
};

// `costPerUnit(monsters)` measures one run and returns its seconds per unit of work, or its
// Cost per unit. `target` goes into the label.
template <class F>
void Measure(benchmark::State& state, const std::string& unit, const std::string& target, F&& costPerUnit) {
    constexpr int kCount = static_cast<int>(std::size(kSizes));
    Cost total[kCount];
    for (Cost& c : total) c.instructions = 0;
    bool counted = true;
    costPerUnit(kSizes[0]);
    for (auto _ : state) {
        for (int i = 0; i < kCount; ++i) {
            Cost cost;
            if constexpr (std::is_same_v<std::decay_t<decltype(costPerUnit(kSizes[i]))>, Cost>) {
                cost = costPerUnit(kSizes[i]);
            } else {
                cost.seconds = costPerUnit(kSizes[i]);
            }
            total[i].seconds += cost.seconds;
            total[i].instructions += cost.instructions;
            counted = counted && cost.instructions >= 0;
        }
    }
    const double runs = static_cast<double>(state.iterations());
    for (int i = 0; i < kCount; ++i) {
        const std::string size = std::to_string(kSizes[i]);
        state.counters["ns_per_" + unit + "_" + size] = total[i].seconds / runs * 1e9;
        if (counted) state.counters["instr_per_" + unit + "_" + size] = total[i].instructions / runs;
    }
    state.counters["ratio"] = total[0].seconds > 0 ? total[1].seconds / total[0].seconds : 0;
    state.counters["ratio_800"] = total[0].seconds > 0 ? total[2].seconds / total[0].seconds : 0;
    state.SetLabel("target: " + target + (counted ? "" : "; no instruction counter here"));
}

}  // namespace BenchScaling
