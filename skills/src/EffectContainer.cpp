/*
 * Hands out the effects of a list as time passes, by moving a cursor over entries that must be
 * ordered by startTime.
 */
#include "skills/EffectContainer.h"

#include "engine/Console.h"
#include "platform/Format.h"
#include "skills/SkillMessages.h"
#include "staticdata/ConfigManager.h"
#include "staticdata/DataClasses.h"

void EffectContainer::Init(int effectListID) {
    _effectListID = effectListID;
    if (effectListID < 1) return;
    auto list = StaticData::TemplateManager::Instance().GetTemplate<StaticData::EffectListTemplate>(effectListID, true);
    if (!list || !list->effects) return;
    _effectDatas.insert(_effectDatas.end(), list->effects->begin(), list->effects->end());
    _CacheCursor();
}

void EffectContainer::_CacheCursor() {
    const auto i = static_cast<size_t>(_nextCheckEffectIndex);
    if (i >= _effectDatas.size()) {
        _cursorStartTime = std::numeric_limits<float>::infinity();
    } else if (!_effectDatas[i]) {
        // Minus infinity gets TriggerEffect past its early return, so that the null entry is
        // reported.
        _cursorStartTime = -std::numeric_limits<float>::infinity();
    } else {
        _cursorStartTime = _effectDatas[i]->startTime;
    }
}

void EffectContainer::TriggerEffect(float currTime, EffectList* list) {
    if (!list) return;
    list->clear();
    if (_cursorStartTime > currTime) return;
    for (int i = _nextCheckEffectIndex; i < static_cast<int>(_effectDatas.size()); ++i) {
        const auto& entry = _effectDatas[static_cast<size_t>(i)];
        if (!entry) {
            VantorEngine::Console::LogDesinerError(
                Platform::Format(Client::Skill::Messages::EffectListNullEntry, _effectListID));
            continue;
        }
        // Later entries are not looked at, hence the ordering. With start times 0, 0.5, 0.5 and 2,
        // a call at 0 returns the first, a call at 0.6 the next two, and the cursor then waits for
        // 2.
        if (entry->startTime > currTime) break;
        list->push_back(entry);
        _nextCheckEffectIndex = i + 1;
    }
    _CacheCursor();
}
