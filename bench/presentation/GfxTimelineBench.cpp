// Effect timelines ticked through their controllers: 200 live timelines of 10 units each, one
// per actor, against a baseline loop over the same 2000 unit timers. BM_Timelines reports
// "ratio": its time per frame over the baseline's, both measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/Timer.h"
#include "presentation/gfx/GfxController.h"
#include "staticdata/ConfigManager.h"
#include "staticdata/DataClasses.h"

namespace {

constexpr int kTimelines = 200;
constexpr int kUnits = 10;
constexpr int kFrames = 600;
constexpr float kDelta = 1.0f / 60.0f;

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
    t->gfxActions.emplace();
    t->gfxOverlayColors.emplace();
    for (int i = 0; i < kUnits / 2; ++i) {
        auto a = std::make_shared<StaticData::GfxAction>();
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

double Baseline() {
    std::vector<VantorEngine::Timer> timers(kTimelines * kUnits, VantorEngine::Timer(-1));
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < kFrames; ++f)
        for (auto& t : timers) benchmark::DoNotOptimize(t.Increase(kDelta));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Timelines() {
    auto data = Template();
    StaticData::TemplateManager::Instance().Add(data);
    std::vector<std::unique_ptr<QuietActor>> actors;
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
