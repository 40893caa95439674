#pragma once
// Visual effects and full-screen effects. The full-screen interface effects do not exist yet:
// the screen-effect manager only keeps what it was asked to apply, and has nothing to tick or
// release. The render-texture manager is its own header.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Singleton.h"
#include "presentation/TargetTextureManager.h"
#include "presentation/gfx/GfxManager.h"

namespace StaticData {
struct SkillScreenEffectTemplate;
}

namespace Client {

class ScreenEffectManager : public VantorEngine::Singleton<ScreenEffectManager> {
public:
    void Init() {}
    void Tick(float deltaTime) {}
    void Release() {}

    // Each name of the template's UIEffectList, in order, for the template's effect time; a
    // null list does nothing.
    void ApplyEffects(const std::shared_ptr<StaticData::SkillScreenEffectTemplate>& screenTemplate);
    // What was applied: effect name and its time.
    const std::vector<std::pair<std::string, float>>& Applied() const { return _applied; }
    void ResetForTests() { _applied.clear(); }

private:
    friend class VantorEngine::Singleton<ScreenEffectManager>;
    std::vector<std::pair<std::string, float>> _applied;
    ScreenEffectManager() = default;
};

}  // namespace Client

