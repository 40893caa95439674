#pragma once
// The game application. Until the game order lands it only keeps its inited flag.
#include "app/IApplication.h"
#include "engine/Singleton.h"

namespace Client {

class Game : public IApplication, public VantorEngine::Singleton<Game> {
public:
    using VantorEngine::Singleton<Game>::Instance;

    bool IsInited() const override { return isInited_; }
    void Init() override { isInited_ = true; }
    void Release() override { isInited_ = false; }
    void Tick(float deltaTime) override {}
    void LateTick(float deltaTime) override {}
    void FixedTick(float deltaTime) override {}
    void OnApplicationFocus(bool focus) override {}
    void OnApplicationPause(bool pause) override {}

    void ResetForTests() { isInited_ = false; }

private:
    friend class VantorEngine::Singleton<Game>;
    Game() = default;
    bool isInited_ = false;
};

}  // namespace Client
