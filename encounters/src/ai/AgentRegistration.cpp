/*
 * Ties the texts by which behaviour trees know agent classes, properties, methods and judgement
 * values to their C++ counterparts. One call fills the shared registry: each chain opens a class
 * under its text, then adds members by pointer, so the compiler checks the member but not the
 * spelling of the text. Entries are made per class, and the same text may appear in several
 * chains. AIPreloadManager searches node data for some of these texts, so a rename here has to be
 * matched there as well as in the trees.
 */
#include "encounters/ai/AgentRegistration.h"

#include "encounters/ai/LaneMonsterAgents.h"
#include "encounters/ai/MetronomeMonsterAgent.h"
#include "encounters/ai/RoleAgent.h"
#include "encounters/ai/SpawnQueueAgents.h"
#include "encounters/ai/SpawnRoomMonstersAgent.h"
#include "encounters/ai/TeachRoomAgent.h"
#include "encounters/stage/StageEnums.h"
#include "platform/behaviortree/Registry.h"

namespace Client {

// A further agent needs its header above and a chain here. A member left out of its chain gets no
// entry from this function, even if it is public in C++.
void RegisterTreeAgentClasses() {
    using Platform::BehaviorTree::Registry;
    // Held by reference because the entries have to land in the shared registry; a copy would keep
    // them to itself.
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
    // The class text equals kRoomAgent in AIPreloadManager, which picks out this agent's Action
    // nodes by it. Of the methods below, only SpawnMonsterGroup tells the preload which group to
    // count: DestroyMonsterGroup and IsMonsterGroupDead do not contain that text, so their group
    // ids are passed over. A new method whose name contains "SpawnMonsterGroup" would be read as a
    // spawn too, with its parameter taken as a group id.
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
    // The second type ties this class to SpawnRoomMonstersAgent, and the chain lists only what is
    // added to it, without repeating SpawnMonsterGroup or the counters. The preload treats both
    // agent types as room agents. It reads the parameter of SpawnTeachNpc as a monster group id,
    // just as for SpawnMonsterGroup: "SpawnTeachNpc(7)" puts group 7 on the list, and the monsters
    // of that group are counted with the room's.
    r.Class<T, S>("TeachRoomAgent")
        .Property("param_0", &T::param_0)
        .Property("param_1", &T::param_1)
        .Method("HasCastProfessionalSkill", &T::HasCastProfessionalSkill)
        .Method("ShowMetronomeView", &T::ShowMetronomeView)
        .Method("ShowMoveView", &T::ShowMoveView)
        .Method("ShowRollView", &T::ShowRollView)
        .Method("ShowAttackView", &T::ShowAttackView)
        .Method("ShowSkillView", &T::ShowSkillView)
        .Method("FadeIn", &T::FadeIn)
        .Method("ShowCharactersAlone", &T::ShowCharactersAlone)
        .Method("SpawnTeachNpc", &T::SpawnTeachNpc)
        .Method("TeachNpcAction", &T::TeachNpcAction)
        .Method("TeachNpcBubble", &T::TeachNpcBubble)
        .Method("GetDist2Role", &T::GetDist2Role)
        .Method("IsRoleAtRightSideOf", &T::IsRoleAtRightSideOf)
        .Method("SetRolePos", &T::SetRolePos);

    // MetronomeMonsterAgent registers a Bubble as well; the class text tells the two apart.
    r.Class<RoleAgent>("RoleAgent").Method("Bubble", &RoleAgent::Bubble);

    using M = MetronomeMonsterAgent;
    // Registered without a second type, so GetStage, GetRound, GetMaxRound and the counters are
    // listed again, although the room agent's chain has them. The class text equals kMonsterAgent,
    // and OnMonsterActionNode searches this agent's method texts for parts of names. PlayGfx adds
    // an effect to the preload, while PlayBirthGfx, StopGfx and IsGfxPlaying do not contain that
    // part and add none. A new method whose name contains a part such as "CastSkill" is taken for
    // that kind of cast, so check the table there before choosing a name.
    r.Class<M>("MetronomeMonsterAgent")
        .Property("BeatCount", &M::BeatCount)
        .Property("Counter_0", &M::Counter_0)
        .Property("Counter_1", &M::Counter_1)
        .Property("Counter_2", &M::Counter_2)
        .Property("Counter_3", &M::Counter_3)
        .Property("Counter_4", &M::Counter_4)
        .Property("Counter_Beat", &M::Counter_Beat)
        .Property("LastBeatCount", &M::LastBeatCount)
        .Method("CastSkill", &M::CastSkill)
        .Method("CastActiveSkill", &M::CastActiveSkill)
        .Method("CastNormalSkill", &M::CastNormalSkill)
        .Method("CastRandomActiveSkill", &M::CastRandomActiveSkill)
        .Method("CastRandomNormalSkill", &M::CastRandomNormalSkill)
        .Method("CheckIdleState", &M::CheckIdleState)
        .Method("IsStun", &M::IsStun)
        .Method("Dist2Role", &M::Dist2Role)
        .Method("IsDist2RoleGreater", &M::IsDist2RoleGreater)
        .Method("IsDist2RoleLess", &M::IsDist2RoleLess)
        .Method("CheckMoveToRole", &M::CheckMoveToRole)
        .Method("CheckMoveAwayRole", &M::CheckMoveAwayRole)
        .Method("FaceToRole", &M::FaceToRole)
        .Method("FaceAwayRole", &M::FaceAwayRole)
        .Method("FaceToLeft", &M::FaceToLeft)
        .Method("FaceToRight", &M::FaceToRight)
        .Method("FindNearestTarget", &M::FindNearestTarget)
        .Method("SyncPosWithRole", &M::SyncPosWithRole)
        .Method("FixPosition", &M::FixPosition)
        .Method("CheckScenePos", &M::CheckScenePos)
        .Method("EnableFSM", &M::EnableFSM)
        .Method("SetSkillInvisible", &M::SetSkillInvisible)
        .Method("PlayBirthGfx", &M::PlayBirthGfx)
        .Method("PlayGfx", &M::PlayGfx)
        .Method("StopGfx", &M::StopGfx)
        .Method("IsGfxPlaying", &M::IsGfxPlaying)
        .Method("IsModelLoaded", &M::IsModelLoaded)
        .Method("ShowBossDebut", &M::ShowBossDebut)
        .Method("Bubble", &M::Bubble)
        .Method("HpRatio", &M::HpRatio)
        .Method("GetStage", &M::GetStage)
        .Method("GetRound", &M::GetRound)
        .Method("GetMaxRound", &M::GetMaxRound)
        .Method("GetMonsterCount", &M::GetMonsterCount)
        .Method("Suicide", &M::Suicide)
        .Method("Destroy", &M::Destroy);

    using L = CommonMonsterAgent;
    // Some texts differ from those of MetronomeMonsterAgent: GetDist2Role here is Dist2Role there,
    // and Dist2RoleGreater is IsDist2RoleGreater, so a node text cannot simply be carried over
    // from one class to the other. OnBehaviorNodeLoaded passes over this agent type, so a
    // CastSkill node of this class adds no skill to a room's preload info.
    r.Class<L>("CommonMonsterAgent")
        .Property("Counter_0", &L::Counter_0)
        .Property("Counter_1", &L::Counter_1)
        .Property("Counter_2", &L::Counter_2)
        .Property("Counter_3", &L::Counter_3)
        .Property("Counter_4", &L::Counter_4)
        .Method("Move", &L::Move)
        .Method("Attack", &L::Attack)
        .Method("ActiveAttack", &L::ActiveAttack)
        .Method("NormalAttack", &L::NormalAttack)
        .Method("RandomActiveAttack", &L::RandomActiveAttack)
        .Method("RandomNormalAttack", &L::RandomNormalAttack)
        .Method("CastSkill", &L::CastSkill)
        .Method("CheckIdleState", &L::CheckIdleState)
        .Method("GetDist2Role", &L::GetDist2Role)
        .Method("Dist2RoleGreater", &L::Dist2RoleGreater)
        .Method("Dist2RoleLess", &L::Dist2RoleLess)
        .Method("HpRatio", &L::HpRatio)
        .Method("CheckScenePos", &L::CheckScenePos);
    // Offers methods alone, with no property for a tree to read or set through this chain.
    r.Class<LevelControlAgent>("LevelControlAgent")
        .Method("ChangeMonsterSpeed", &LevelControlAgent::ChangeMonsterSpeed)
        .Method("GetActiveMonsterCount", &LevelControlAgent::GetActiveMonsterCount);

    using G = GenMonsterQueueAgent;
    // The texts copy the members' spelling, which is not uniform: the properties say preThird
    // where the checks say CheckPreThree, invertprobability has no inner capital, and beatCount
    // starts in lower case, unlike BeatCount of the room and monster agents. Evening one out
    // changes the text that a tree has to use, not just the C++ name.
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
    // The preload passes over this agent type too, so its Spawn nodes put no group on the list
    // that PreLoadAIData counts.
    r.Class<Q>("SpawnMonsterAgent")
        .Property("beatCountChanged", &Q::beatCountChanged)
        .Property("maxAliveMonsterCount", &Q::maxAliveMonsterCount)
        .Method("GetAliveMonsterCount", &Q::GetAliveMonsterCount)
        .Method("HasMoreMonster", &Q::HasMoreMonster)
        .Method("Spawn", &Q::Spawn);

    // Binds one property and one method, so it is the shortest chain here with both kinds of
    // entry.
    r.Class<TestAgent>("TestAgent").Property("p1", &TestAgent::p1).Method("SayHi", &TestAgent::SayHi);
}

}  // namespace Client
