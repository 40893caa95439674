// Combat frames under load: the hero (10,000,000 hit points) and 50 monsters, each re-casting a
// 1 s skill whose damage reaches the hero at 0.2 s, wearing three endless buffs (one with an
// attribute status) and two endless statuses of its own (attribute, flag), and holding a Loop
// passive whose one-condition expression releases a damage effect. The baseline steps the same
// 51 characters bare for as many frames in the same run. BM_CombatFrames reports both runs'
// milliseconds per frame and "ratio" (loaded over bare). The monster manager spawns the monsters.
// BM_CombatScaling runs the loaded fight with 50 and with 200 monsters and reports the cost per
// monster and frame of each and their "ratio" (200 over 50): 1 when a frame is linear in them.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <vector>

#include "characters/Character.h"
#include "characters/Monster.h"
#include "characters/MonsterManager.h"
#include "combattest/CombatWorld.h"
#include "combattest/Fighters.h"
#include "skills/BuffProcessor.h"
#include "encounters/stage/StageUtility.h"
#include "skills/Status.h"
#include "TempRoot.h"
#include "../ScalingBench.h"

namespace {

using Client::Character::Character;

constexpr int kMonsters = 50;
constexpr int kMonster = 2101;
constexpr int kStage = 1;
constexpr int kFrames = 1000;
constexpr float kDelta = 1.0f / 60.0f;
constexpr int kSkill = 1201;
constexpr int kPassive = 9201;
constexpr int kBuffs[] = {601, 602, 603};

class Fight {
public:
    Fight(bool loaded, int monsters) : _loaded(loaded) {
        CombatBench::UseTempRoot();
        _world.InstallFixture("combatbench");
        Client::StageUtility::Instance().SetCurStageDataId(kStage);
        _hero = CombatTest::SpawnHero(0.0f, {.hp = 10'000'000.0f});
        auto& manager = Client::Character::MonsterManager::Instance();
        for (int i = 0; i < monsters; ++i) {
            auto m = manager.SpawnMonster(kMonster, {2.0f + 2.0f * static_cast<float>(i), 0.0f, 0.0f}, 0, -1, false);
            if (!m) throw std::runtime_error("the bench fixture lacks its monster");
            if (loaded) Load(*m->Character);
            _monsters.push_back(m->Character);
            _records.push_back(std::move(m));
        }
    }

    // Seconds for all frames.
    double Run() {
        const auto start = std::chrono::steady_clock::now();
        for (int f = 0; f < kFrames; ++f) {
            if (_loaded) {
                for (const auto& m : _monsters) {
                    if (!m->IsCastingSkill()) m->CastSkill(kSkill, false);
                }
            }
            _world.Step(kDelta);
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    float HeroHp() const { return _hero->characterData.Hp->Value(); }

private:
    static void Load(Character& m) {
        for (int id : kBuffs) m.GetBuffProcessor()->AddBuff(id, &m, -1.0f);
        m.AddAttributeStatus(Client::Skill::AttributeType::Attack, 5.0f, 0.0f, -1.0f, "", 0.0f, 0.0f, false);
        m.AddFlagStatus(Client::Skill::FlagType::CantBlink, -1.0f, 0.0f, false);
        m.AddPassiveSkill(kPassive, {});
    }

    CombatTest::CombatWorld _world{1};
    bool _loaded;
    std::shared_ptr<Character> _hero;
    std::vector<std::shared_ptr<Character>> _monsters;
    std::vector<Client::Character::MonsterManager::MonsterPtr> _records;
};

double Measure(bool loaded, float* heroHp = nullptr, int monsters = kMonsters) {
    Fight fight(loaded, monsters);
    const double seconds = fight.Run();
    if (heroHp) *heroHp = fight.HeroHp();
    return seconds;
}

void BM_CombatFrames(benchmark::State& state) {
    double loaded = 0, bare = 0;
    float heroHp = 0;
    for (auto _ : state) {
        bare += Measure(false);
        loaded += Measure(true, &heroHp);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["loaded_ms_per_frame"] = loaded / runs / kFrames * 1e3;
    state.counters["bare_ms_per_frame"] = bare / runs / kFrames * 1e3;
    state.counters["ratio"] = bare > 0 ? loaded / bare : 0;
    // The load really landed: the hero lost hit points to the skills and passives.
    state.counters["hero_hp_lost"] = 10'000'000.0f - heroHp;
    state.SetLabel("target: loaded frame under 0.5 ms");
}

void BM_CombatScaling(benchmark::State& state) {
    BenchScaling::Measure(state, "monster_frame",
                          [](int monsters) { return Measure(true, nullptr, monsters) / kFrames / monsters; });
}

}  // namespace

BENCHMARK(BM_CombatFrames)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CombatScaling)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
