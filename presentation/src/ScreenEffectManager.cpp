/*
 * Records one entry per UI effect name of a skill's screen template, each entry carrying the
 * template's common effect time.
 */
#include "presentation/EffectManagers.h"
#include "staticdata/DataClasses.h"

namespace Client {

void ScreenEffectManager::ApplyEffects(const std::shared_ptr<StaticData::SkillScreenEffectTemplate>& screenTemplate) {
    if (!screenTemplate || !screenTemplate->UIEffectList) return;
    for (const auto& name : *screenTemplate->UIEffectList) _applied.emplace_back(name.str(), screenTemplate->effectTime);
}

}  // namespace Client
