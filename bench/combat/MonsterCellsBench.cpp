// The monster trees' per-frame question "does a monster stand on this x?": every monster asks
// about the cells beside it once a frame, after the frame's clear, as the trees do, with 50, 200
// and 800 monsters on the lane. Reports the cost per question of each, "ratio" (200 over 50) and
// "ratio_800" (800 over 50): 1 when a question costs the same however many monsters stand on the
// lane.
#include <benchmark/benchmark.h>

#include <chrono>
#include <stdexcept>

#include "characters/MonsterManager.h"
#include "combattest/CombatWorld.h"
#include "combattest/Fighters.h"
#include "encounters/stage/StageUtility.h"
#include "TempRoot.h"
#include "../ScalingBench.h"

namespace {

using Client::Character::MonsterManager;

constexpr int kFrames = 200;

// Seconds per question, and how many questions found a monster.
double SecondsPerQuestion(int monsters, int& found) {
    CombatBench::UseTempRoot();
    CombatTest::CombatWorld world(1);
    world.InstallFixture("monsters");
    Client::StageUtility::Instance().SetCurStageDataId(1);
    Client::StageUtility::Instance().SetSceneBorder(-1000.0f, 1000.0f);
    CombatTest::SpawnHero(0.0f);
    auto& manager = MonsterManager::Instance();
    for (int i = 0; i < monsters; ++i) {
        if (!manager.SpawnMonster(2001, {2.0f * static_cast<float>(i + 1), 0.0f, 0.0f}, 0, -1, false))
            throw std::runtime_error("the fixture lacks its monster");
    }
    found = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < kFrames; ++f) {
        manager.ClearCacheTargetPos();
        for (int i = 0; i < monsters; ++i) {
            const float x = 2.0f * static_cast<float>(i + 1);
            found += manager.HasMonstersNearSpecialPos(x + 2.0f) ? 1 : 0;
            found += manager.HasMonstersNearSpecialPos(x - 2.0f) ? 1 : 0;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return seconds / (static_cast<double>(kFrames) * 2 * monsters);
}

void BM_MonsterCells(benchmark::State& state) {
    // Every monster but the two at the ends has a neighbour on both sides.
    bool wrong = false;
    BenchScaling::Measure(state, "question", "ratio at most 1.3", [&](int monsters) {
        int found = 0;
        const double seconds = SecondsPerQuestion(monsters, found);
        wrong = wrong || found != kFrames * (2 * monsters - 2);
        return seconds;
    });
    state.counters["answers_wrong"] = wrong ? 1 : 0;
}

}  // namespace

BENCHMARK(BM_MonsterCells)->Unit(benchmark::kMillisecond)->Iterations(3);
