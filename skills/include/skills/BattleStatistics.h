#pragma once
// The host player's damage passes and how many of them were perfect hits.
#include "engine/Singleton.h"
#include "skills/DamageInfo.h"

namespace Client {

class BattleStatistics : public VantorEngine::Singleton<BattleStatistics> {
public:
    void Init() { Reset(); }
    void Reset() {
        _perfectHitDamageCount = 0;
        _totalDamageCount = 0;
    }
    // One damage pass of the host player that hit someone.
    void AddHostPlayerDamagePerfectRecord(const Skill::DamageInfo& info) {
        ++_totalDamageCount;
        if (info.perfectHit) ++_perfectHitDamageCount;
    }

    int PerfectHitDamageCount() const { return _perfectHitDamageCount; }
    void SetPerfectHitDamageCount(int v) { _perfectHitDamageCount = v; }
    int TotalDamageCount() const { return _totalDamageCount; }
    void SetTotalDamageCount(int v) { _totalDamageCount = v; }

    void ResetForTests() { Reset(); }

private:
    friend class VantorEngine::Singleton<BattleStatistics>;
    BattleStatistics() = default;
    int _perfectHitDamageCount = 0;
    int _totalDamageCount = 0;
};

}  // namespace Client
