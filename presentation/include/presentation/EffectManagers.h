#pragma once
// Visual effects, full-screen effects and render textures. Until presentation lands none of
// them exists, so there is nothing to tick, pool or release.
#include "engine/Singleton.h"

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

namespace VantorEngine {

class TargetTextureManager : public Singleton<TargetTextureManager> {
public:
    void Init() {}
    void Release() {}

private:
    friend class Singleton<TargetTextureManager>;
    TargetTextureManager() = default;
};

}  // namespace VantorEngine
