// Monster trees on the beat: 50 monsters whose tree (bench/beat) reads the beat, picks its
// target, tests distances and free cells, faces the role and casts a skill that answers
// cooling. One beat is OnBeatCountChanged and one pass of the tree agent manager. The baseline
// makes the same member calls in the same order directly. BM_MonsterBeat reports nanoseconds
// per agent step for both, their "ratio", and the heap allocations of one warm tree pass.
// BM_MonsterBeatScaling runs the trees with 50, 200 and 800 monsters and reports the cost per
// agent step of each (with its instructions where the machine counts them), "ratio" (200 over
// 50) and "ratio_800" (800 over 50): 1 when a beat is linear in the agents.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include <unistd.h>
#include <vector>

#include "characters/CharacterManager.h"
#include "characters/CharacterUtility.h"
#include "characters/MonsterManager.h"
#include "combattest/CombatWorld.h"
#include "encounters/TreeAgentManager.h"
#include "encounters/ai/MetronomeMonsterAgent.h"
#include "encounters/stage/AIInterface.h"
#include "encounters/stage/RoomMonsters.h"
#include "platform/Application.h"
#include "platform/behaviortree/Workspace.h"
#include "../BenchTemp.h"
#include "../ScalingBench.h"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using Client::MetronomeMonsterAgent;

constexpr int kMonsters = 50;
constexpr int kBeats = 2000;
constexpr int kCoolingSkill = 7001;

class Room {
public:
    explicit Room(int monsters = kMonsters) {
        // The fixture stores a preference: keep it out of the working folder.
        Platform::Application::SetRoot(_root.string());
        _world.InstallFixture("stage");
        auto& trees = Client::TreeAgentManager::Instance();
        trees.Init();
        Platform::BehaviorTree::Workspace::Instance().SetFilePath(VANTOR_BENCH_TREES);
        auto& characters = Client::Character::CharacterManager::Instance();
        auto hero = characters.Spawn();
        Client::Character::CharacterUtility::ResetCharacter(hero, 1, Client::Skill::CharacterType::Player,
                                                           Client::Skill::CampType::Self);
        characters.SetRole(hero);
        for (int i = 0; i < monsters; ++i) {
            auto m = Client::Character::MonsterManager::Instance().SpawnMonster(
                5003, {4.0f + 2.0f * static_cast<float>(i), 0, 0}, 0, -1, false);
            auto* agent = m->Character->agent->GetAgent<MetronomeMonsterAgent>();
            // The first cast starts the cool-down; every later one answers cooling.
            agent->CastSkill(kCoolingSkill);
            _agents.push_back(agent);
            _monsters.push_back(std::move(m));
        }
    }
    ~Room() {
        Client::AIInterface::ResetForTests();
        Client::TreeAgentManager::Instance().Release();
        std::error_code ec;
        std::filesystem::remove_all(_root, ec);
    }

    void TreeBeat(int beat) {
        Client::AIInterface::OnBeatCountChanged(beat);
        Client::TreeAgentManager::Instance().Tick(0.0f);
    }

    void DirectBeat(int beat) {
        Client::AIInterface::OnBeatCountChanged(beat);
        Client::RoomMonsters::ClearCacheTargetPos();
        for (MetronomeMonsterAgent* a : _agents) {
            a->LastBeatCount = a->BeatCount;
            a->FindNearestTarget();
            if (!(a->Dist2Role() > 1.0f) || !a->IsDist2RoleLess(10000.0f)) continue;
            a->FaceToRole();
            benchmark::DoNotOptimize(a->CheckMoveToRole(2.0f));
            benchmark::DoNotOptimize(a->CheckMoveAwayRole(2.0f));
            benchmark::DoNotOptimize(a->CastSkill(kCoolingSkill));
            ++a->Counter_Beat;
        }
    }

    int Steps() const {
        int n = 0;
        for (const auto* a : _agents) n += a->Counter_Beat;
        return n;
    }

private:
    std::filesystem::path _root = BenchTemp::Dir() / "room";
    CombatTest::CombatWorld _world{1};
    std::vector<std::shared_ptr<Client::Character::Monster>> _monsters;
    std::vector<MetronomeMonsterAgent*> _agents;
};

template <class F>
double Seconds(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_MonsterBeat(benchmark::State& state) {
    double tree = 0, direct = 0;
    long allocations = 0, directAllocations = 0;
    int steps = 0;
    for (auto _ : state) {
        Room room;
        for (int b = 0; b < 10; ++b) room.TreeBeat(b);  // warm
        // The tree pass alone (the bus's delivery of the beat is not the trees').
        Client::AIInterface::OnBeatCountChanged(10);
        g_allocations = 0;
        g_counting = true;
        Client::TreeAgentManager::Instance().Tick(0.0f);
        g_counting = false;
        allocations = g_allocations;
        g_allocations = 0;
        g_counting = true;
        room.DirectBeat(10);
        g_counting = false;
        directAllocations = g_allocations;
        // Alternating blocks, so that a change in the machine's load reaches both sides.
        int beat = 11;
        for (int block = 0; block < 10; ++block) {
            tree += Seconds([&] {
                for (int i = 0; i < kBeats / 10; ++i) room.TreeBeat(beat++);
            });
            direct += Seconds([&] {
                for (int i = 0; i < kBeats / 10; ++i) room.DirectBeat(beat++);
            });
        }
        steps = room.Steps();
    }
    const double agentSteps = static_cast<double>(state.iterations()) * kBeats * kMonsters;
    state.counters["tree_ns_per_step"] = tree / agentSteps * 1e9;
    state.counters["direct_ns_per_step"] = direct / agentSteps * 1e9;
    state.counters["ratio"] = direct > 0 ? tree / direct : 0;
    state.counters["tree_pass_allocations"] = static_cast<double>(allocations);
    state.counters["direct_allocations_per_beat"] = static_cast<double>(directAllocations);
    // Every agent stepped on every beat, through both paths (warm-up included).
    state.counters["agent_steps"] = steps;
    state.SetLabel("target: ratio at most 4, no allocation in a warm tree pass");
}

// The cost per agent step of `beats` tree beats over `monsters` agents, after a warm-up;
// `allStepped` turns false when an agent skipped the beat's body.
BenchScaling::Cost TreeStepCost(int monsters, int beats, bool& allStepped) {
    Room room(monsters);
    for (int b = 0; b < 10; ++b) room.TreeBeat(b);
    BenchScaling::Span span("tree beats, " + std::to_string(monsters) + " agents");
    span.Start();
    for (int b = 0; b < beats; ++b) room.TreeBeat(10 + b);
    const BenchScaling::Cost cost = span.Stop();
    allStepped = allStepped && room.Steps() == monsters * (beats + 10);
    const double steps = static_cast<double>(beats) * monsters;
    return {cost.seconds / steps, cost.instructions < 0 ? -1 : cost.instructions / steps};
}

void BM_MonsterBeatScaling(benchmark::State& state) {
    bool allStepped = true;
    BenchScaling::Measure(state, "step", "ratio and ratio_800 at most 1.3",
                          [&](int monsters) { return TreeStepCost(monsters, 500, allStepped); });
    if (!allStepped) state.SkipWithError("an agent skipped the beat's body, so the sizes did unequal work");
}

}  // namespace

BENCHMARK(BM_MonsterBeatScaling)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MonsterBeat)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
