#pragma once
// The stage, round and border values the scripts set and the agents and spawns read.
#include <cstdint>

#include "engine/Singleton.h"

namespace Client {

class StageUtility : public VantorEngine::Singleton<StageUtility> {
public:
    float RightBorder = 0;
    float LeftBorder = 0;
    int32_t CurStage = 0;
    int32_t CurStageDataId = 0;
    int32_t CurRound = 0;
    int32_t MaxRound = 0;

    void SetCurRound(int32_t round) { CurRound = round; }
    void SetMaxRound(int32_t round) { MaxRound = round; }
    void SetCurStage(int32_t stage, int32_t dataId) {
        CurStage = stage;
        CurStageDataId = dataId;
    }
    void SetSceneBorder(float leftBorder, float rightBorder) {
        LeftBorder = leftBorder;
        RightBorder = rightBorder;
    }
    void SetRightBorder(float v) { RightBorder = v; }
    void SetLeftBorder(float v) { LeftBorder = v; }
    void SetCurStageDataId(int32_t v) { CurStageDataId = v; }
    // Destroys every sub-caster; the six values stay.
    void Reset();
    void OnLeaveWorld() {}

    void ResetForTests() {
        RightBorder = LeftBorder = 0;
        CurStage = CurStageDataId = CurRound = MaxRound = 0;
    }

private:
    friend class VantorEngine::Singleton<StageUtility>;
    StageUtility() = default;
};

}  // namespace Client
