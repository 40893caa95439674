// Combat frames under load: the hero (10,000,000 hit points) and 50 monsters, each re-casting a
// 1 s skill whose damage reaches the hero at 0.2 s and which throws an orb that flies to the hero
// and hits (a debuff with an attribute status) and lays a snare under it that hits once (a debuff
// with a flag status); each wears three endless buffs (one with an attribute status) and two
// endless statuses of its own (attribute, flag) and holds a Loop passive whose one-condition
// expression releases a damage effect. The nearest monster stands for the boss: it also holds a
// roar on the loop (3 s cooldown) that stuns the hero for 0.5 s and enrages itself for 1.5 s. The
// hero re-casts a cut on the monsters beside it, every other one Perfect, and holds three passives:
// on hits dealt (a buff of its own for 1 s, 2 s cooldown), on Perfect (a hit stop, 1 s) and on the
// loop (a wave that hits the monsters near it, 2 s); while stunned its casts are refused. The
// baseline steps the same 51 characters bare (nothing cast, worn or held) for as many frames in
// the same run. BM_CombatFrames reports both runs' milliseconds per frame, "ratio" (loaded over
// bare) and what the load did; it fails when a part of the load never happened or a passive fired
// more often than its cooldown lets it. The monster manager spawns the monsters. BM_CombatScaling
// runs the loaded fight with 50, 200 and 800 monsters and reports the cost per monster and frame
// at 50, 200 and 800, with the instructions per monster and frame where the machine counts them,
// "ratio" (200 over 50) and "ratio_800" (800 over 50): 1 when a frame is linear in them. Frames
// are timed in the thread's CPU time (bench/ScalingBench.h).
#include <benchmark/benchmark.h>

#include <any>
#include <chrono>
#include <cmath>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/EventManager.h"
#include "characters/Character.h"
#include "characters/Monster.h"
#include "characters/MonsterManager.h"
#include "combattest/CombatWorld.h"
#include "combattest/Fighters.h"
#include "skills/Buff.h"
#include "skills/BuffProcessor.h"
#include "skills/PassiveSkill.h"
#include "encounters/stage/StageUtility.h"
#include "skills/Status.h"
#include "staticdata/DataClasses.h"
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
constexpr int kRoar = 9211;
constexpr int kHeroSkill = 1301;
// Added to the hero by an orb's and a snare's hit (each hit overlays its debuff anew, so the adds
// count the hits), the roar's stun, and the hero's own buff.
constexpr int kSinged = 604;
constexpr int kSnared = 605;
constexpr int kStunned = 606;
constexpr int kFury = 608;

struct HeroPassive {
    const char* name;
    int id;
    float cd;
};
// On hits dealt, on Perfect, on the loop.
constexpr HeroPassive kHeroPassives[] = {{"riposte", 9301, 2.0f}, {"flourish", 9302, 1.0f}, {"wave", 9303, 2.0f}};
constexpr int kPassiveCount = static_cast<int>(std::size(kHeroPassives));

// What a loaded run did.
struct Landed {
    float heroHpLost = 0;
    int orbHits = 0;
    int snareHits = 0;
    int stuns = 0;
    int furies = 0;
    int refusedWhileStunned = 0;
    int roars = 0;
    int fired[kPassiveCount] = {};
};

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
            if (loaded) Load(*m->Character, i == 0);
            _monsters.push_back(m->Character);
            _records.push_back(std::move(m));
        }
        if (loaded) LoadHero();
    }

    ~Fight() {
        if (_loaded) Client::EventManager::Remove(Client::EventType::Character_AddBuff, _onBuff);
    }
    Fight(const Fight&) = delete;
    Fight& operator=(const Fight&) = delete;

    // The cost of all frames.
    BenchScaling::Cost Run() {
        BenchScaling::Span span("combat frames, " + std::to_string(_monsters.size()) + " monsters");
        span.Start();
        for (int f = 0; f < kFrames; ++f) {
            if (_loaded) {
                for (const auto& m : _monsters) {
                    if (!m->IsCastingSkill()) m->CastSkill(kSkill, false);
                }
                if (!_hero->IsCastingSkill()) HeroCasts();
            }
            _world.Step(kDelta);
        }
        return span.Stop();
    }

    Landed Result() const {
        Landed l = _landed;
        l.heroHpLost = 10'000'000.0f - _hero->characterData.Hp->Value();
        return l;
    }

private:
    void Load(Character& m, bool boss) {
        for (int id : kBuffs) m.GetBuffProcessor()->AddBuff(id, &m, -1.0f);
        m.AddAttributeStatus(Client::Skill::AttributeType::Attack, 5.0f, 0.0f, -1.0f, "", 0.0f, 0.0f, false);
        m.AddFlagStatus(Client::Skill::FlagType::CantBlink, -1.0f, 0.0f, false);
        m.AddPassiveSkill(kPassive, {});
        if (boss) m.AddPassiveSkill(kRoar, [this] { ++_landed.roars; });
    }

    void LoadHero() {
        for (int i = 0; i < kPassiveCount; ++i) _hero->AddPassiveSkill(kHeroPassives[i].id, [this, i] { ++_landed.fired[i]; });
        _onBuff = [this](const std::any& data) {
            const auto* buff = std::any_cast<std::shared_ptr<Client::Skill::Buff>>(&data);
            if (!buff || !*buff || (*buff)->GetOwner() != _hero.get() || !(*buff)->Template) return;
            switch ((*buff)->Template->ID) {
                case kSinged: ++_landed.orbHits; break;
                case kSnared: ++_landed.snareHits; break;
                case kStunned: ++_landed.stuns; break;
                case kFury: ++_landed.furies; break;
                default: break;
            }
        };
        Client::EventManager::Add(Client::EventType::Character_AddBuff, _onBuff);
    }

    // The beat clock's stand-in: every other cut is judged Perfect, as the scripts report it.
    void HeroCasts() {
        const bool perfect = _cuts % 2 == 0;
        const auto result = _hero->CastSkill(kHeroSkill, perfect);
        if (result == Client::Character::CastSkillResult::Stun) ++_landed.refusedWhileStunned;
        if (result != Client::Character::CastSkillResult::Success) return;
        ++_cuts;
        if (perfect) Client::Skill::PassiveSkillUtility::InputPerfectTrigger(_hero.get());
    }

    // First, so that it outlives the characters whose passives count into it.
    Landed _landed;
    CombatTest::CombatWorld _world{1};
    bool _loaded;
    std::shared_ptr<Character> _hero;
    std::vector<std::shared_ptr<Character>> _monsters;
    std::vector<Client::Character::MonsterManager::MonsterPtr> _records;
    Client::EventManager::CallBack _onBuff;
    int _cuts = 0;
};

BenchScaling::Cost Measure(bool loaded, Landed* landed = nullptr, int monsters = kMonsters) {
    Fight fight(loaded, monsters);
    const BenchScaling::Cost cost = fight.Run();
    if (landed) *landed = fight.Result();
    return cost;
}

// Why the load did not land as it should, or empty.
std::string Missing(const Landed& l) {
    if (l.heroHpLost <= 0) return "the hero lost no hit points";
    if (l.orbHits == 0) return "no orb hit the hero";
    if (l.snareHits == 0) return "no snare hit the hero";
    // Refreshed while it lasts: a second stun or fury means the first ended.
    if (l.stuns < 2) return "the roar's stun never ended and came again";
    if (l.furies < 2) return "the hero's own buff never ended and came again";
    if (l.refusedWhileStunned == 0) return "no cast of the stunned hero was refused";
    if (l.roars == 0) return "the roar never fired";
    const float seconds = kFrames * kDelta;
    for (int i = 0; i < kPassiveCount; ++i) {
        const auto& p = kHeroPassives[i];
        if (l.fired[i] == 0) return std::string("the hero's ") + p.name + " never fired";
        if (l.fired[i] > static_cast<int>(std::floor(seconds / p.cd)) + 1)
            return std::string("the hero's ") + p.name + " fired more often than its cooldown lets it";
    }
    return {};
}

void BM_CombatFrames(benchmark::State& state) {
    double loaded = 0, bare = 0;
    Landed landed;
    for (auto _ : state) {
        bare += Measure(false).seconds;
        loaded += Measure(true, &landed).seconds;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["loaded_ms_per_frame"] = loaded / runs / kFrames * 1e3;
    state.counters["bare_ms_per_frame"] = bare / runs / kFrames * 1e3;
    state.counters["ratio"] = bare > 0 ? loaded / bare : 0;
    // The load really landed: hits taken, the sub-casters' hits, the stuns and the passives.
    state.counters["hero_hp_lost"] = landed.heroHpLost;
    state.counters["orb_hits"] = landed.orbHits;
    state.counters["snare_hits"] = landed.snareHits;
    state.counters["hero_stuns"] = landed.stuns;
    state.counters["casts_refused_stunned"] = landed.refusedWhileStunned;
    state.counters["roar_fired"] = landed.roars;
    for (int i = 0; i < kPassiveCount; ++i) state.counters[std::string(kHeroPassives[i].name) + "_fired"] = landed.fired[i];
    if (const std::string missing = Missing(landed); !missing.empty()) {
        state.SkipWithError(("the load did not land: " + missing).c_str());
        return;
    }
    state.SetLabel("target: loaded frame under 0.5 ms");
}

void BM_CombatScaling(benchmark::State& state) {
    BenchScaling::Measure(state, "monster_frame", "ratio at most 1.3, ratio_800 at most 1.6", [](int monsters) {
        BenchScaling::Cost cost = Measure(true, nullptr, monsters);
        const double units = static_cast<double>(kFrames) * monsters;
        return BenchScaling::Cost{cost.seconds / units, cost.instructions < 0 ? -1 : cost.instructions / units};
    });
}

}  // namespace

BENCHMARK(BM_CombatFrames)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CombatScaling)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
