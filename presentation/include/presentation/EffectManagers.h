#pragma once
// Visual effects and full-screen effects. Until they land none of them exists, so there is
// nothing to tick, pool or release. The render-texture manager is its own header.
#include "engine/Singleton.h"
#include "presentation/TargetTextureManager.h"

namespace Client {

class GfxManager {
public:
    static GfxManager& Instance() {
        static auto* instance = new GfxManager();
        return *instance;
    }
    void Init() {}
    // When true, finished free-standing effects are pooled instead of disposed.
    bool EnableGfxCache = false;
    void Tick(float deltaTime) {}
    void Release() {}

private:
    GfxManager() = default;
};

class ScreenEffectManager : public VantorEngine::Singleton<ScreenEffectManager> {
public:
    void Init() {}
    void Tick(float deltaTime) {}
    void Release() {}

private:
    friend class VantorEngine::Singleton<ScreenEffectManager>;
    ScreenEffectManager() = default;
};

}  // namespace Client

