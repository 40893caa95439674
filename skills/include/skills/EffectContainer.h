#pragma once
// The cursor over one timed effect list: hands out the entries whose start time has come, in
// stored order. Skills, passive skills and buffs each keep one.
#include <limits>
#include <memory>
#include <vector>

namespace StaticData {
struct EffectTemplate;
}

class EffectContainer {
public:
    using EffectList = std::vector<std::shared_ptr<StaticData::EffectTemplate>>;

    // Appends the entries of the list of that id (below 1: none); does not empty first.
    void Init(int effectListID);
    void ResetIndex() {
        _nextCheckEffectIndex = 0;
        _CacheCursor();
    }
    void Reset() {
        _nextCheckEffectIndex = 0;
        _effectDatas.clear();
        _CacheCursor();
    }
    // Empties `list` and fills it with the entries due at currTime, moving the cursor past
    // them; the walk stops at the first entry that starts later.
    void TriggerEffect(float currTime, EffectList* list);

    const EffectList& EffectDatas() const { return _effectDatas; }
    int EffectListID() const { return _effectListID; }

private:
    void _CacheCursor();

    // The start time of the entry at the cursor (lowest for a null entry, which every walk
    // reports; highest past the end): a walk that would stop at once need not read the list.
    float _cursorStartTime = std::numeric_limits<float>::infinity();
    int _nextCheckEffectIndex = 0;
    EffectList _effectDatas;
    int _effectListID = 0;
};
