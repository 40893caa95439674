#pragma once
// Runs a measure with 50 and with 200 monsters and reports the cost per unit of work at each,
// in nanoseconds, and "ratio" (200 over 50): 1 when the cost grows linearly with the monsters.
#include <benchmark/benchmark.h>

#include <string>

namespace BenchScaling {

constexpr int kFew = 50;
constexpr int kMany = 200;

// `secondsPerUnit(monsters)` measures one run and returns its seconds per unit of work.
template <class F>
void Measure(benchmark::State& state, const std::string& unit, F&& secondsPerUnit) {
    double few = 0, many = 0;
    for (auto _ : state) {
        few += secondsPerUnit(kFew);
        many += secondsPerUnit(kMany);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["ns_per_" + unit + "_50"] = few / runs * 1e9;
    state.counters["ns_per_" + unit + "_200"] = many / runs * 1e9;
    state.counters["ratio"] = few > 0 ? many / few : 0;
    state.SetLabel("target: ratio at most 1.3");
}

}  // namespace BenchScaling
