/*
 * Runs timed screen effects taken from a pool by name. A started effect waits in the new list,
 * moves to the running list at the next tick and goes back to the pool once it reports that it is
 * no longer effecting. Removing all of them empties both lists.
 */
#include "presentation/hud/ScreenEffectManager.h"

#include "engine/RecyclableManager.h"
#include "staticdata/DataClasses.h"

namespace Client {

void ScreenEffectManager::ApplyEffects(const std::shared_ptr<StaticData::SkillScreenEffectTemplate>& screenTemplate) {
    if (!screenTemplate || !screenTemplate->UIEffectList) return;
    for (const auto& name : *screenTemplate->UIEffectList) ApplyUIEffect(name.str(), screenTemplate->effectTime);
}

void ScreenEffectManager::ApplyUIEffect(const std::string& effectName, float effectTime) {
    if (effectName.empty()) return;
    auto effect = VantorEngine::RecyclableManager::Instance().Reuse<UIScreenEffect>(effectName);
    effect->Reuse(effectTime);
    // A pooled object keeps its clone, or its pending load; one whose template failed keeps
    // showing nothing rather than asking again.
    if (!effect->IsLoaded() && effect->ResoucePath().empty()) effect->Load(effectName);
    effect->SetActive(true);
    _newUIEffects.push_back(std::move(effect));
}

void ScreenEffectManager::MoveNewToRunning() {
    for (auto& effect : _newUIEffects) _uiEffects.push_back(std::move(effect));
    _newUIEffects.clear();
}

void ScreenEffectManager::Recycle(EffectPtr effect) {
    // Taken before the move, which leaves effect empty; the path is the pool key.
    const std::string name = effect->ResoucePath();
    VantorEngine::RecyclableManager::Instance().Recycle(std::move(effect), name);
}

void ScreenEffectManager::Tick(float deltaTime) {
    MoveNewToRunning();
    // Effects started from here on wait in the new list for the next tick.
    for (size_t i = 0; i < _uiEffects.size();) {
        EffectPtr& effect = _uiEffects[i];
        effect->Tick(deltaTime);
        if (effect->IsEffecting()) {
            ++i;
            continue;
        }
        // Moved out first, because erase overwrites or destroys the slot that effect refers to.
        // The index stays, as the next effect slides into it.
        EffectPtr finished = std::move(effect);
        _uiEffects.erase(_uiEffects.begin() + static_cast<std::ptrdiff_t>(i));
        Recycle(std::move(finished));
    }
}

void ScreenEffectManager::RemoveAllUIEffect() {
    MoveNewToRunning();
    // The member list is already empty while the effects are recycled one by one.
    std::vector<EffectPtr> running;
    running.swap(_uiEffects);
    for (auto& effect : running) Recycle(std::move(effect));
}

void ScreenEffectManager::ResetForTests() {
    // Disposed instead of recycled, so this reset puts none of them into the pool.
    for (auto& effect : _newUIEffects) effect->Dispose();
    for (auto& effect : _uiEffects) effect->Dispose();
    _newUIEffects.clear();
    _uiEffects.clear();
}

}  // namespace Client
