#include "encounters/ai/AgentRegistration.h"

#include "encounters/ai/MetronomeMonsterAgent.h"
#include "encounters/ai/RoleAgent.h"
#include "encounters/ai/SpawnQueueAgents.h"
#include "encounters/ai/SpawnRoomMonstersAgent.h"
#include "encounters/ai/TeachRoomAgent.h"
#include "encounters/stage/StageEnums.h"
#include "platform/behaviortree/Registry.h"

namespace Client {

void RegisterTreeAgentClasses() {
    using Platform::BehaviorTree::Registry;
    Registry& r = Registry::Instance();
    // Conditions compare judgements by their numbers.
    r.Enum<JudgeType>("JudgeType")
        .Value("None", JudgeType::None)
        .Value("Invalid", JudgeType::Invalid)
        .Value("GoodMinus", JudgeType::GoodMinus)
        .Value("Perfect", JudgeType::Perfect)
        .Value("GoodPlus", JudgeType::GoodPlus)
        .Value("Pass", JudgeType::Pass);

    using S = SpawnRoomMonstersAgent;
    r.Class<S>("SpawnRoomMonstersAgent")
        .Property("BeatCount", &S::BeatCount)
        .Property("Counter_0", &S::Counter_0)
        .Property("Counter_1", &S::Counter_1)
        .Property("Counter_2", &S::Counter_2)
        .Property("Counter_3", &S::Counter_3)
        .Property("Counter_4", &S::Counter_4)
        .Property("LastBeatCount", &S::LastBeatCount)
        .Method("SpawnMonsterGroup", &S::SpawnMonsterGroup)
        .Method("DestroyMonsterGroup", &S::DestroyMonsterGroup)
        .Method("IsMonsterGroupDead", &S::IsMonsterGroupDead)
        .Method("IsMonsterGroupAIFinished", &S::IsMonsterGroupAIFinished)
        .Method("KillAllMonsters", &S::KillAllMonsters)
        .Method("GetMonsterCount", &S::GetMonsterCount)
        .Method("BossCount", &S::BossCount)
        .Method("IsBossDead", &S::IsBossDead)
        .Method("BossHpRatio", &S::BossHpRatio)
        .Method("GetStage", &S::GetStage)
        .Method("GetRound", &S::GetRound)
        .Method("GetMaxRound", &S::GetMaxRound)
        .Method("ShowRole", &S::ShowRole)
        .Method("AddDataStatisticsReport", &S::AddDataStatisticsReport)
        .Method("LogBool", &S::LogBool)
        .Method("LogInteger", &S::LogInteger)
        .Method("LogJudgeType", &S::LogJudgeType)
        .Method("LogSingle", &S::LogSingle);

    using T = TeachRoomAgent;
    r.Class<T, S>("TeachRoomAgent")
        .Property("param_0", &T::param_0)
        .Property("param_1", &T::param_1)
        .Method("HasCastProfessionalSkill", &T::HasCastProfessionalSkill);

    r.Class<RoleAgent>("RoleAgent").Method("Bubble", &RoleAgent::Bubble);

    using M = MetronomeMonsterAgent;
    r.Class<M>("MetronomeMonsterAgent")
        .Property("BeatCount", &M::BeatCount)
        .Property("Counter_0", &M::Counter_0)
        .Property("Counter_1", &M::Counter_1)
        .Property("Counter_2", &M::Counter_2)
        .Property("Counter_3", &M::Counter_3)
        .Property("Counter_4", &M::Counter_4)
        .Property("Counter_Beat", &M::Counter_Beat)
        .Property("LastBeatCount", &M::LastBeatCount);

    using G = GenMonsterQueueAgent;
    r.Class<G>("GenMonsterQueueAgent")
        .Property("baseProbability", &G::baseProbability)
        .Property("beatCount", &G::beatCount)
        .Property("invertprobability", &G::invertprobability)
        .Property("leftSideWeight", &G::leftSideWeight)
        .Property("maxMonsterCount", &G::maxMonsterCount)
        .Property("minMonsterCount", &G::minMonsterCount)
        .Property("preOneEmptyProbability", &G::preOneEmptyProbability)
        .Property("preOneMonsterProbability", &G::preOneMonsterProbability)
        .Property("preThirdEmptyProbability", &G::preThirdEmptyProbability)
        .Property("preThirdMonsterProbability", &G::preThirdMonsterProbability)
        .Property("preTwoEmptyProbability", &G::preTwoEmptyProbability)
        .Property("preTwoMonsterProbability", &G::preTwoMonsterProbability)
        .Property("probability", &G::probability)
        .Property("rightSideWeight", &G::rightSideWeight)
        .Property("startExtraProbability", &G::startExtraProbability)
        .Property("twoSidesWeight", &G::twoSidesWeight)
        .Method("Add", &G::Add)
        .Method("IsQueueEmpty", &G::IsQueueEmpty)
        .Method("GetMonsterCount", &G::GetMonsterCount)
        .Method("CheckPreOneEmpty", &G::CheckPreOneEmpty)
        .Method("CheckPreOneMonster", &G::CheckPreOneMonster)
        .Method("CheckPreTwoEmpty", &G::CheckPreTwoEmpty)
        .Method("CheckPreTwoMonster", &G::CheckPreTwoMonster)
        .Method("CheckPreThreeEmpty", &G::CheckPreThreeEmpty)
        .Method("CheckPreThreeMonster", &G::CheckPreThreeMonster)
        .Method("CheckConsecutiveEmptyCount", &G::CheckConsecutiveEmptyCount)
        .Method("CheckConsecutiveSingleCount", &G::CheckConsecutiveSingleCount)
        .Method("CheckConsecutiveDoubleCount", &G::CheckConsecutiveDoubleCount)
        .Method("CheckConsecutiveAllCount", &G::CheckConsecutiveAllCount)
        .Method("PrintAll", &G::PrintAll)
        .Method("Reset", &G::Reset);

    using Q = SpawnMonsterAgent;
    r.Class<Q>("SpawnMonsterAgent")
        .Property("beatCountChanged", &Q::beatCountChanged)
        .Property("maxAliveMonsterCount", &Q::maxAliveMonsterCount)
        .Method("GetAliveMonsterCount", &Q::GetAliveMonsterCount)
        .Method("HasMoreMonster", &Q::HasMoreMonster)
        .Method("Spawn", &Q::Spawn);

    r.Class<TestAgent>("TestAgent").Property("p1", &TestAgent::p1).Method("SayHi", &TestAgent::SayHi);
}

}  // namespace Client
