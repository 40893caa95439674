#pragma once
// Visual effects and full-screen effects. The full-screen effects do not exist yet, so there is
// nothing of theirs to tick or release. The render-texture manager is its own header.
#include "engine/Singleton.h"
#include "presentation/TargetTextureManager.h"
#include "presentation/gfx/GfxManager.h"

namespace Client {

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

