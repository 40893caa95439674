// The monster trees' per-frame question "does a monster stand on this x?" with 50 monsters on
// the lane: 400 questions a frame over 20 cells, answered through the manager's cell cache
// (cleared once a frame, as the tree manager does) against the same questions with the cache
// cleared before each one, so every answer scans the live monsters. Reports both runs'
// microseconds per frame and "ratio" (cached over scanning).
#include <benchmark/benchmark.h>

#include <chrono>
#include <stdexcept>

#include "characters/MonsterManager.h"
#include "combattest/CombatWorld.h"
#include "combattest/Fighters.h"
#include "encounters/stage/StageUtility.h"
#include "TempRoot.h"

namespace {

using Client::Character::MonsterManager;

constexpr int kMonsters = 50;
constexpr int kFrames = 500;
constexpr int kQuestions = 400;
constexpr int kCells = 20;

// Seconds for all frames, and how many questions found a monster.
double Run(bool cached, int& found) {
    CombatBench::UseTempRoot();
    CombatTest::CombatWorld world(1);
    world.InstallFixture("monsters");
    Client::StageUtility::Instance().SetCurStageDataId(1);
    Client::StageUtility::Instance().SetSceneBorder(-200.0f, 200.0f);
    CombatTest::SpawnHero(0.0f);
    auto& manager = MonsterManager::Instance();
    for (int i = 0; i < kMonsters; ++i) {
        if (!manager.SpawnMonster(2001, {2.0f * static_cast<float>(i + 1), 0.0f, 0.0f}, 0, -1, false))
            throw std::runtime_error("the fixture lacks its monster");
    }
    found = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < kFrames; ++f) {
        manager.ClearCacheTargetPos();
        for (int q = 0; q < kQuestions; ++q) {
            if (!cached) manager.ClearCacheTargetPos();
            found += manager.HasMonstersNearSpecialPos(2.0f * static_cast<float>(q % kCells + 1)) ? 1 : 0;
        }
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_MonsterCells(benchmark::State& state) {
    double cached = 0, scanning = 0;
    int foundCached = 0, foundScanning = 0;
    for (auto _ : state) {
        scanning += Run(false, foundScanning);
        cached += Run(true, foundCached);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["cached_us_per_frame"] = cached / runs / kFrames * 1e6;
    state.counters["scanning_us_per_frame"] = scanning / runs / kFrames * 1e6;
    state.counters["ratio"] = scanning > 0 ? cached / scanning : 0;
    // Both ways give the same answers.
    state.counters["answers_differ"] = foundCached != foundScanning ? 1 : 0;
    state.SetLabel("target: ratio below 0.5");
}

}  // namespace

BENCHMARK(BM_MonsterCells)->Unit(benchmark::kMillisecond)->Iterations(3);
