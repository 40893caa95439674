// Effect timelines ticked through their controllers: 200 live timelines of 10 units each, one
// per actor, against the equal work done plainly: per timeline its clock and playing test, per
// unit its start test against the clock and its life and finish timers with their tests.
// BM_Timelines reports "ratio": its time per frame over the baseline's, both measured in the
// same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/Timer.h"
#include "presentation/gfx/GfxController.h"
#include "staticdata/ConfigManager.h"
#include "staticdata/DataClasses.h"

namespace {

constexpr int kTimelines = 200;
constexpr int kUnits = 10;
// At kDelta each, 600 frames make 10 simulated seconds. The last units start at 0.04 s, which the
// clock passes in frame 3 (0.05 s), so 597 of the frames run with every unit playing.
constexpr int kFrames = 600;
constexpr float kDelta = 1.0f / 60.0f;

// The calls do nothing or give back a fixed or passed-in value, so what gets timed is the
// controller's own work and not an actor's.
class QuietActor final : public Client::IGfxActor {
public:
    void PlayAnimation(const std::string&, int, bool) override {}
    void AdditiveAnimation(const std::string&, int) override {}
    void PlayBlendAnimation(const std::string&, float, float) override {}
    void StopAnimation(const std::string&) override {}
    void PauseAnimation() override {}
    void ResumeAnimation() override {}
    void PlayAudio(const std::string&) override {}
    int ChangeFace(int faceID, float) override { return faceID; }
    int GetFlipValue() override { return 1; }
    void SetOverlayColor(const Platform::Color&) override {}
    Platform::Transform* GetAttachBone(const std::string&) override { return nullptr; }
    Client::Character::Character* GetCharacter() override { return nullptr; }
};

// An endless timeline whose ten units (five action, five overlay) all live on.
std::shared_ptr<StaticData::GfxDataTemplate> Template() {
    auto t = std::make_shared<StaticData::GfxDataTemplate>();
    t->ID = 1;
    t->time = 0;
    t->speed = 1;
    // The lists must exist before the loop can push into them through the arrow.
    t->gfxActions.emplace();
    t->gfxOverlayColors.emplace();
    for (int i = 0; i < kUnits / 2; ++i) {
        auto a = std::make_shared<StaticData::GfxAction>();
        // Both kinds share the start times 0, 0.01 up to 0.04. Baseline() gives the same pairs
        // through i / 2, so a change here must be made there too.
        a->startTime = 0.01f * static_cast<float>(i);
        a->time = -1;
        a->finishTime = -1;
        a->scale = 1;
        t->gfxActions->push_back(a);
        auto o = std::make_shared<StaticData::GfxOverlayColor>();
        o->startTime = 0.01f * static_cast<float>(i);
        o->time = -1;
        t->gfxOverlayColors->push_back(o);
    }
    return t;
}

// The timeline test written out: what each frame asks of a playing timeline and its units.
struct PlainUnit {
    float startTime = 0;
    VantorEngine::Timer life{-1};
    VantorEngine::Timer finish{-1};
    bool started = false;
    bool playing = false;
};
struct PlainTimeline {
    VantorEngine::Timer clock{-1};
    float speed = 1;
    bool playing = true;
    std::vector<PlainUnit> units = std::vector<PlainUnit>(kUnits);
};

// Gives the wall seconds of the frame loop alone; building the timelines and counting the live
// units stay outside the clock.
double Baseline() {
    std::vector<PlainTimeline> timelines(kTimelines);
    for (auto& t : timelines)
        for (int i = 0; i < kUnits; ++i) t.units[static_cast<size_t>(i)].startTime = 0.01f * static_cast<float>(i / 2);
    int live = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < kFrames; ++f) {
        for (auto& t : timelines) {
            const float step = kDelta * t.speed;
            if (t.playing) {
                t.clock.Increase(step);
                // An ended clock only stops further starts; units already playing still tick in
                // the loop below.
                if (t.clock.IsExceed()) t.playing = false;
                for (auto& u : t.units) {
                    // The clock has already moved, so frame 1 (0.0167 s) starts the four units due
                    // at 0 and 0.01. `started` is never cleared, which keeps an ended unit from
                    // starting again.
                    if (u.started || t.clock.Current() < u.startTime) continue;
                    u.started = u.playing = true;
                }
            }
            for (auto& u : t.units) {
                if (!u.playing) continue;
                // Both timers advance even when the first one ends the unit. A unit started in
                // this frame takes the whole step as well.
                if (u.life.Increase(step)) u.playing = false;
                if (u.finish.Increase(step)) u.playing = false;
            }
        }
        // Makes the state count as used in every frame, so that the compiler can't drop the work.
        benchmark::DoNotOptimize(timelines.data());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (const auto& t : timelines)
        for (const auto& u : t.units) live += u.playing ? 1 : 0;
    // All 2000 units must still play, or the loop skipped timer work and the ratio would compare
    // unequal loads.
    if (live != kTimelines * kUnits) throw std::runtime_error("the baseline's units did not all play");
    return seconds;
}

double Timelines() {
    auto data = Template();
    // PlayGfx below asks for ID 1, so the template is registered first. The manager is a shared
    // instance, hence the Remove at the end, before the next call adds a new template under the
    // same ID.
    StaticData::TemplateManager::Instance().Add(data);
    std::vector<std::unique_ptr<QuietActor>> actors;
    // Declared after the actors so that it is destroyed before them: each controller is given a
    // raw pointer to its actor. The unique_ptr keeps that address fixed while the vector grows.
    std::vector<std::unique_ptr<Client::GfxController>> controllers;
    for (int i = 0; i < kTimelines; ++i) {
        actors.push_back(std::make_unique<QuietActor>());
        controllers.push_back(std::make_unique<Client::GfxController>(actors.back().get()));
        int uid = 0;
        controllers.back()->PlayGfx(1, uid, Client::GfxPlayMode::None, 1.0f, true);
    }
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < kFrames; ++f)
        for (auto& c : controllers) c->Tick(kDelta);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The controllers go while their template is still registered, and after the clock was read.
    controllers.clear();
    StaticData::TemplateManager::Instance().Remove(data);
    return seconds;
}

void BM_Baseline(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Baseline());
}

void BM_Timelines(benchmark::State& state) {
    double measured = 0, raw = 0;
    for (auto _ : state) {
        // The sides alternate, so a slow spell of the machine tends to touch both. The ratio
        // divides the sums: 3 ms over 2 ms gives 1.5. The benchmark's own time column covers both
        // sides and their setup.
        raw += Baseline();
        measured += Timelines();
    }
    state.counters["ratio"] = raw > 0 ? measured / raw : 0;
    state.counters["units"] = kTimelines * kUnits;
}

}  // namespace

BENCHMARK(BM_Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Timelines)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_MAIN();
