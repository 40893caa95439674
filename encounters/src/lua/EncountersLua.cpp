#include "encounters/lua/EncountersLua.h"

#include "encounters/stage/AIInterface.h"
#include "encounters/stage/StageUtility.h"
#include "engine/lua/EngineLua.h"

namespace Client {

void RegisterEncountersGlobalLua(Platform::Lua::Registrar& r) {
    using S = StageUtility;
    r.Class<S>("StageUtility")
        .Method("SetCurRound", &S::SetCurRound)
        .Method("SetMaxRound", &S::SetMaxRound)
        .Method("SetCurStage", &S::SetCurStage)
        .Method("SetSceneBorder", &S::SetSceneBorder)
        .Method("Reset", &S::Reset)
        .Method("OnLeaveWorld", &S::OnLeaveWorld)
        .ReadOnlyField("RightBorder", &S::RightBorder)
        .ReadOnlyField("LeftBorder", &S::LeftBorder)
        .ReadOnlyField("CurStage", &S::CurStage)
        .ReadOnlyField("CurStageDataId", &S::CurStageDataId)
        .ReadOnlyField("CurRound", &S::CurRound)
        .ReadOnlyField("MaxRound", &S::MaxRound)
        .End();
}

void RegisterEncountersSingletonsLua(Platform::Lua::Registrar& r) {
    VantorEngine::RegisterSingleton<StageUtility>(r, "StageUtility");
}

void RegisterEncountersLua(Platform::Lua::Registrar& r) {
    using A = AIInterface;
    r.StaticLib("AIInterface")
        .Function("IsTeachStage", &A::IsTeachStage)
        .Function("GetBpm", &A::GetBpm)
        .Function("ChangeBpm", &A::ChangeBpm)
        .Function("OnBeatCountChanged", &A::OnBeatCountChanged)
        .Function("OnMetronomeJudged", &A::OnMetronomeJudged)
        .Function("OnEnterRoom", &A::OnEnterRoom)
        .Function("OnCompleteRoom", &A::OnCompleteRoom)
        .Function("OnExitRoom", &A::OnExitRoom)
        .Function("RemoveSpawnMonsterAgent", &A::RemoveSpawnMonsterAgent)
        .Function("HasNoMoreMonsters", &A::HasNoMoreMonsters)
        .Function("OnRoleAddItem", &A::OnRoleAddItem)
        .Function("CreatePlotAgent", &A::CreatePlotAgent)
        .Function("IsPlotAgentFinished", &A::IsPlotAgentFinished)
        .Function("DestroyPlotAgent", &A::DestroyPlotAgent)
        // Writing it changes the field and nothing else.
        .Property("BeatCount", [] { return A::BeatCount; }, [](int32_t v) { A::BeatCount = v; })
        .End();
}

}  // namespace Client
