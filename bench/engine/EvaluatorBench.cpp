// A typical effect condition through the evaluator, against hand-written C++ that does the same
// work: the same two lookups in the same parameter map, the same conversions of the stored
// values to numbers, the same two comparisons and their conjunction. The "vs_handwritten"
// counter is the ratio of the two, measured in the same run in alternating blocks (an iteration
// of BM_EvaluatorCondition is one block of each).
#include <benchmark/benchmark.h>

#include <any>
#include <ctime>
#include <cstdint>
#include <string_view>
#include <typeinfo>

#include "engine/DefaultVisitor.h"
#include "engine/Evaluator.h"

namespace {

using namespace VantorEngine;

constexpr const char* Condition = "a > 3 && b <= 2.5";

ParameterMap Parameters() { return {{"a", std::any(std::int32_t{5})}, {"b", std::any(2.0f)}}; }

// A stored value as a number, as the default visitor takes it: bool, int32 or float.
float Number(const std::any& value) {
    const std::type_info& held = value.type();
    if (held == typeid(bool)) return std::any_cast<bool>(value) ? 1.0f : 0.0f;
    if (held == typeid(std::int32_t)) return static_cast<float>(std::any_cast<std::int32_t>(value));
    if (held == typeid(float)) return std::any_cast<float>(value);
    return 0.0f;
}

bool HandWritten(const ParameterMap& map) {
    auto a = map.find(std::string_view("a"));
    auto b = map.find(std::string_view("b"));
    if (a == map.end() || b == map.end()) return false;
    const bool left = Number(a->second) > 3.0f;
    const bool right = Number(b->second) <= 2.5f;
    return left && right;
}

// The thread's CPU time, so that other work on the machine weighs on neither side.
double Now() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_EvaluatorCondition(benchmark::State& state) {
    const ParameterMap map = Parameters();
    DefaultVisitor visitor(&map);
    if (!Evaluator::Eval(Condition, &visitor).GetBool() || !HandWritten(map)) {  // also warms the pools
        state.SkipWithError("the evaluator and the hand-written condition disagree");
        return;
    }
    // Both sides in alternating blocks of one size, so that both meet the same conditions of the
    // machine; the ratio is of their summed times.
    constexpr int Block = 1000;
    const ParameterMap* m = &map;
    double evaluatorSeconds = 0, baselineSeconds = 0;
    for (auto _ : state) {
        double start = Now();
        for (int i = 0; i < Block; ++i) {
            EvaluatorToken result = Evaluator::Eval(Condition, &visitor);
            benchmark::DoNotOptimize(result);
        }
        evaluatorSeconds += Now() - start;
        start = Now();
        for (int i = 0; i < Block; ++i) {
            benchmark::DoNotOptimize(m);
            bool result = HandWritten(*m);
            benchmark::DoNotOptimize(result);
        }
        baselineSeconds += Now() - start;
    }
    state.SetItemsProcessed(state.iterations() * Block);
    state.counters["evaluator_ns"] = benchmark::Counter(evaluatorSeconds * 1e9 / static_cast<double>(state.iterations() * Block));
    state.counters["handwritten_ns"] = benchmark::Counter(baselineSeconds * 1e9 / static_cast<double>(state.iterations() * Block));
    state.counters["vs_handwritten"] = baselineSeconds > 0 ? evaluatorSeconds / baselineSeconds : 0;
}
BENCHMARK(BM_EvaluatorCondition);

// The baseline on its own, for the absolute figure.
void BM_HandWrittenCondition(benchmark::State& state) {
    const ParameterMap map = Parameters();
    const ParameterMap* m = &map;
    for (auto _ : state) {
        benchmark::DoNotOptimize(m);
        bool result = HandWritten(*m);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_HandWrittenCondition);

}  // namespace
