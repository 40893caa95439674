// A typical effect condition through the evaluator, against the same comparison written in
// C++. The "vs_handwritten" counter is the ratio of the two, measured in the same run.
#include <benchmark/benchmark.h>

#include <any>
#include <chrono>
#include <cstdint>

#include "engine/DefaultVisitor.h"
#include "engine/Evaluator.h"

namespace {

using namespace VantorEngine;

constexpr const char* Condition = "a > 3 && b <= 2.5";

double HandWrittenSeconds(std::int64_t iterations) {
    int a = 5;
    float b = 2.0f;
    auto start = std::chrono::steady_clock::now();
    for (std::int64_t i = 0; i < iterations; ++i) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        bool result = static_cast<float>(a) > 3.0f && b <= 2.5f;
        benchmark::DoNotOptimize(result);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_EvaluatorCondition(benchmark::State& state) {
    ParameterMap map{{"a", std::any(std::int32_t{5})}, {"b", std::any(2.0f)}};
    DefaultVisitor visitor(&map);
    Evaluator::Eval(Condition, &visitor);  // warm: lexer cache and evaluator pool
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        EvaluatorToken result = Evaluator::Eval(Condition, &visitor);
        benchmark::DoNotOptimize(result);
    }
    double evaluatorSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    double baseline = HandWrittenSeconds(static_cast<std::int64_t>(state.iterations()));
    state.counters["vs_handwritten"] = baseline > 0 ? evaluatorSeconds / baseline : 0;
}
BENCHMARK(BM_EvaluatorCondition);

void BM_HandWrittenCondition(benchmark::State& state) {
    int a = 5;
    float b = 2.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        bool result = static_cast<float>(a) > 3.0f && b <= 2.5f;
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_HandWrittenCondition);

}  // namespace
