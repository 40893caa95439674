#pragma once
// Full-screen interface effects shown by name for a while, then handed back to the pool of
// their name, so showing one again reuses its loaded clone. The effects' templates place
// themselves on screen; the manager neither parents nor positions them.
#include <memory>
#include <string>
#include <vector>

#include "engine/Singleton.h"
#include "presentation/hud/UIScreenEffect.h"

namespace StaticData {
struct SkillScreenEffectTemplate;
}

namespace Client {

class ScreenEffectManager : public VantorEngine::Singleton<ScreenEffectManager> {
public:
    using EffectPtr = std::shared_ptr<UIScreenEffect>;

    void Init() {}
    // Each name of the template's UIEffectList, in order, for the template's effect time; a
    // null template or list does nothing.
    void ApplyEffects(const std::shared_ptr<StaticData::SkillScreenEffectTemplate>& screenTemplate);
    // An empty name is ignored; a negative time lasts until RemoveAllUIEffect.
    void ApplyUIEffect(const std::string& effectName, float effectTime);
    void Tick(float deltaTime);
    void RemoveAllUIEffect();
    void Release() { RemoveAllUIEffect(); }

    // Started since the last tick, and running.
    const std::vector<EffectPtr>& NewEffects() const { return _newUIEffects; }
    const std::vector<EffectPtr>& Effects() const { return _uiEffects; }
    // Drops every effect shown (their objects are disposed, not pooled).
    void ResetForTests();

private:
    friend class VantorEngine::Singleton<ScreenEffectManager>;
    ScreenEffectManager() = default;
    void MoveNewToRunning();
    static void Recycle(EffectPtr effect);

    std::vector<EffectPtr> _newUIEffects;
    std::vector<EffectPtr> _uiEffects;
};

}  // namespace Client
