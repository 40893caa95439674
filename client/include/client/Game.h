#pragma once
// The game application: fixes the order in which every game manager is started, ticked and
// released. Each sequence is a named step table, so the order can be checked as a whole and a
// later subsystem fills a step without touching the order.
#include <functional>
#include <string>
#include <vector>

#include "app/IApplication.h"
#include "engine/Singleton.h"
#include "platform/scene/Light.h"

namespace Client {

class Game : public IApplication, public VantorEngine::Singleton<Game> {
public:
    using VantorEngine::Singleton<Game>::Instance;

    struct Step {
        const char* name;
        void (*run)(Game& game, float deltaTime);
    };
    static const std::vector<Step>& InitSteps();
    static const std::vector<Step>& TickSteps();
    static const std::vector<Step>& LateTickSteps();
    static const std::vector<Step>& ReleaseSteps();

    bool IsInited() const override { return _isInit; }
    void Init() override;
    void Release() override;
    void Tick(float deltaTime) override;
    void LateTick(float deltaTime) override;
    void FixedTick(float deltaTime) override;
    void OnApplicationFocus(bool focus) override;
    void OnApplicationPause(bool pause) override;

    // The game's own pause, asked for by the scripts.
    void OnPause(bool pause);
    bool IsPause() const { return isPause_; }
    void SetIsPause(bool pause) { isPause_ = pause; }

    // The scene's main directional light; missing before Init and after Release.
    Platform::Light* MainLight() const;
    void ResetMainLight();
    void OnDrawGizmos();

    // How many steps of the last Release failed (each is logged and the rest still run).
    int FailedReleaseSteps() const { return failedReleaseSteps_; }
    // The start-up report: "step <name> failed: <reason>" for the step that ended the last Init,
    // empty when it ran through.
    const std::string& StartFailure() const { return startFailure_; }

    // Told the sequence and step name before each step runs (tests watch the order).
    using StepObserver = std::function<void(const char* sequence, const char* step)>;
    void SetStepObserver(StepObserver observer) { observer_ = std::move(observer); }
    void ResetForTests();

private:
    friend class VantorEngine::Singleton<Game>;
    friend struct GameSteps;
    Game() = default;
    void _Run(const std::vector<Step>& steps, const char* sequence, float deltaTime, bool nameFailedStep);

    bool isPause_ = false;
    bool _isInit = false;
    Platform::Handle<Platform::Light> _mainLight;
    StepObserver observer_;
    int failedReleaseSteps_ = 0;
    std::string startFailure_;
};

}  // namespace Client
