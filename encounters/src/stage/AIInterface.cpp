/*
 * Passes room changes, beats, judgements, items and buffs on to behaviour-tree agents held in
 * static slots. OnEnterRoom readies the role's agent, subscribes the buff handler and starts the
 * spawn tree named by the room template; OnExitRoom undoes this, except that the role keeps its
 * agent, merely inactive. Room entry, the delayed start and the spawn queue all share the one
 * spawn slot, while the plot agent has its own and is left alone by room changes.
 */
#include "encounters/stage/AIInterface.h"

#include "../Payload.h"
#include "app/EventManager.h"
#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "encounters/DropLocalConfig.h"
#include "encounters/EncountersMessages.h"
#include "encounters/TreeAgentManager.h"
#include "characters/Monster.h"
#include "characters/MonsterManager.h"
#include "encounters/ai/LaneMonsterAgents.h"
#include "encounters/ai/MetronomeMonsterAgent.h"
#include "encounters/ai/RoleAgent.h"
#include "encounters/ai/SpawnQueueAgents.h"
#include "encounters/ai/SpawnRoomMonstersAgent.h"
#include "encounters/ai/TeachRoomAgent.h"
#include "encounters/stage/RoomMonsters.h"
#include "encounters/stage/StageUtility.h"
#include "engine/Console.h"
#include "platform/Exception.h"
#include "platform/Format.h"
#include "platform/Time.h"
#include "skills/Buff.h"
#include "skills/ISkillActor.h"
#include "staticdata/ConfigManager.h"
#include "staticdata/DataClasses.h"

namespace Client {

namespace Msg = EncountersMessages;

std::shared_ptr<AIAgent> AIInterface::SpawnMonsterAgent;
std::shared_ptr<AIAgent> AIInterface::PlotAgent;
float AIInterface::Bpm = 120.0f;
int32_t AIInterface::TeachStageID = 99;
int32_t AIInterface::BeatCount = -1;
std::shared_ptr<AIAgent> AIInterface::InplaceAgent = std::make_shared<AIAgent>();

namespace {

// True while the buff handler is subscribed; it keeps a second entry from subscribing the handler
// twice.
bool g_inRoom = false;

// Add and Remove must be given the same handler, hence one static object instead of a new one per
// call.
const EventManager::CallBack& AddBuffHandler() {
    static const EventManager::CallBack handler(&AIInterface::OnCharacterAddBuff);
    return handler;
}

std::shared_ptr<Character::Character> RequireRole(const char* entry) {
    auto role = Character::CharacterManager::Instance().Role();
    if (!role) throw Platform::InvalidOperationException(Platform::Format(Msg::kNoRole, entry));
    return role;
}

std::shared_ptr<StaticData::RoomTemplate> RoomTemplateOf(int32_t roomId) {
    return StaticData::TemplateManager::Instance().GetTemplate<StaticData::RoomTemplate>(roomId);
}

}  // namespace

bool AIInterface::InRoom() { return g_inRoom; }

bool AIInterface::IsTeachStage() { return StageUtility::Instance().CurStageDataId == TeachStageID; }

// The tempo is stored before the config is looked up, so it stays changed even when the missing
// config throws.
void AIInterface::ChangeBpm(float bpm) {
    Bpm = bpm;
    auto scene = StaticData::ConfigManager::Instance().GetConfig<StaticData::SceneConfig>();
    if (!scene) throw Platform::InvalidOperationException(Msg::kNoSceneConfig);
    RoomMonsters::ChangeAllMonstersSpeedByBpm(scene->MonsterMoveSpeed, bpm);
}

void AIInterface::OnBeatCountChanged(int32_t beatCount) {
    // Written before the event, so a listener that reads the static sees the new beat.
    BeatCount = beatCount;
    EventManager::Trigger(EventType::BeatCount_Change, beatCount);
}

void AIInterface::OnMetronomeJudged(int32_t beat, int32_t type) {
    if (!IsTeachStage() || !SpawnMonsterAgent) return;
    SpawnMonsterAgent->FireEvent(Msg::kBeatJudgeTask, beat, static_cast<JudgeType>(type));
}

// Without a role this throws before anything has changed. Without a room template it throws later,
// when the role's agent is active and the handler subscribed, so OnExitRoom is still needed then.
// Enter_Room is triggered last so that listeners find the agents in place.
void AIInterface::OnEnterRoom(int32_t stageId, int32_t roomId, bool isPassed) {
    auto role = RequireRole("OnEnterRoom");
    if (!role->agent) role->agent = TreeAgentManager::Instance().Add<RoleAgent>(AIAgentType::Role, Msg::kRoleTree, {});
    role->agent->Active = true;
    if (g_inRoom) {
        // Entered again without an exit: the old spawn agent would stay live beside the new one.
        VantorEngine::Console::LogWarning(Msg::kEnterWithoutExit, roomId);
        RemoveSpawnMonsterAgent();
    } else {
        EventManager::Add(EventType::Character_AddBuff, AddBuffHandler());
        g_inRoom = true;
    }
    auto room = RoomTemplateOf(roomId);
    if (!room) throw Platform::InvalidOperationException(Platform::Format(Msg::kNoRoomTemplate, roomId));
    StartSpawnAi(stageId, roomId, isPassed, static_cast<RoomType>(room->RoomType));
    Drop::DropLocalConfig::Instance().OnEnterRoom(stageId, roomId, isPassed);
    RoomMonsters::OnEnterRoom(roomId);
    EventManager::Trigger(EventType::Enter_Room, RoomInfo{stageId, roomId, isPassed});
}

// A passed room runs its tree again only if its type is Business. When no tree starts, the slot
// stays empty and HasNoMoreMonsters is true at once.
void AIInterface::StartSpawnAi(int32_t, int32_t roomId, bool isPassed, RoomType roomType) {
    if (isPassed && roomType != RoomType::Business) return;
    auto room = RoomTemplateOf(roomId);
    if (room && !room->SpawnAi.empty()) CreateSpawnMonsterAgent(room->SpawnAi);
}

void AIInterface::CreateSpawnMonsterAgent(const std::string& path) {
    TreeAgentManager& trees = TreeAgentManager::Instance();
    SpawnMonsterAgent = IsTeachStage() ? trees.Add<TeachRoomAgent>(AIAgentType::TeachRoom, path, {})
                                       : trees.Add<SpawnRoomMonstersAgent>(AIAgentType::SpawnMonster, path, {});
    SpawnMonsterAgent->Active = true;
}

// The path is taken by value because the coroutine outlives the call: a reference could dangle by
// the time the half second is over and the path is read.
VantorEngine::Routine AIInterface::EnableSpawnMonsterAgent(std::string path) {
    const float until = Platform::Time::time() + 0.5f;
    while (Platform::Time::time() < until) co_yield nullptr;
    CreateSpawnMonsterAgent(path);
}

// The spawn agent and the role's agent stay as they are here; only leaving the room stops them.
void AIInterface::OnCompleteRoom(int32_t, int32_t roomId) {
    StageUtility::Instance().Reset();
    EventManager::Trigger(EventType::Complete_Room, roomId);
    RoomMonsters::OnCompleteRoom(roomId);
}

// Needs the role as well and throws before undoing anything if there is none. Exit_Room comes
// last, when the spawn slot is already empty.
void AIInterface::OnExitRoom(int32_t, int32_t roomId, bool) {
    auto role = RequireRole("OnExitRoom");
    if (role->agent) role->agent->Active = false;
    EventManager::Remove(EventType::Character_AddBuff, AddBuffHandler());
    g_inRoom = false;
    RemoveSpawnMonsterAgent();
    Drop::DropLocalConfig::Instance().OnExitRoom();
    StageUtility::Instance().Reset();
    RoomMonsters::OnExitRoom(roomId);
    EventManager::Trigger(EventType::Exit_Room, roomId);
}

void AIInterface::RemoveSpawnMonsterAgent() {
    if (!SpawnMonsterAgent) return;
    // The local pointer keeps the agent alive through Remove, while code reached from there
    // already finds the slot empty.
    std::shared_ptr<AIAgent> agent = std::move(SpawnMonsterAgent);
    SpawnMonsterAgent = nullptr;
    TreeAgentManager::Instance().Remove(agent);
}

// Both conditions are needed: between two waves no monster lives but the tree still runs, and
// after the last spawn the tree may have ended while monsters still live.
bool AIInterface::HasNoMoreMonsters() {
    if (!SpawnMonsterAgent) return true;
    return SpawnMonsterAgent->IsFinished() && RoomMonsters::IsAllConsiderMonstersDead();
}

// Does not ask for a room: once the role has an agent, the event is fired at it even while it is
// inactive.
void AIInterface::OnRoleAddItem(int32_t itemType, int32_t itemId) {
    auto role = Character::CharacterManager::Instance().Role();
    if (role && role->agent) role->agent->FireEvent(Msg::kAddItemTask, itemType, itemId);
}

void AIInterface::CreatePlotAgent(const std::string& path) {
    DestroyPlotAgent();
    PlotAgent = TreeAgentManager::Instance().Add<SpawnRoomMonstersAgent>(AIAgentType::SpawnMonster, path, {});
    PlotAgent->Active = true;
}

bool AIInterface::IsPlotAgentFinished() { return !PlotAgent || PlotAgent->IsFinished(); }

void AIInterface::DestroyPlotAgent() {
    if (!PlotAgent) return;
    std::shared_ptr<AIAgent> agent = std::move(PlotAgent);
    PlotAgent = nullptr;
    TreeAgentManager::Instance().Remove(agent);
}

void AIInterface::OnCharacterAddBuff(const std::any& data) {
    auto* buff = PayloadPtr<Skill::Buff>(data);
    if (!buff) return WrongPayload("AIInterface.OnCharacterAddBuff", data);
    const auto& role = Character::CharacterManager::Instance().Role();
    Skill::ISkillActor* owner = buff->GetOwner();
    // The event concerns buffs on any character, so owners other than the role are filtered out by
    // ID.
    if (!role || !role->agent || !owner || !buff->Template || owner->GetID() != role->ID) return;
    role->agent->FireEvent(Msg::kAddBuffTask, static_cast<int32_t>(buff->Template->ID));
}

void AIInterface::ResetForTests() {
    SpawnMonsterAgent = nullptr;
    PlotAgent = nullptr;
    Bpm = 120.0f;
    TeachStageID = 99;
    BeatCount = -1;
    InplaceAgent = std::make_shared<AIAgent>();
    // Only an entered room has subscribed the handler, so only then is there one to remove.
    if (g_inRoom) EventManager::Remove(EventType::Character_AddBuff, AddBuffHandler());
    g_inRoom = false;
}

void AIInterface::BuildMonsterQueue(int32_t roomId, const std::string& path) {
    TreeAgentManager::Instance().Excute<GenMonsterQueueAgent>(AIAgentType::SpawnMonster, path, std::any(int{roomId}));
}

// Keeps the slots' order and returns their first members. An unknown room and an empty queue both
// give an empty list.
std::vector<int32_t> AIInterface::GetMonsterQueue(int32_t roomId) {
    std::vector<int32_t> kinds;
    if (const auto* queue = Character::MonsterManager::Instance().GetMonsterQueue(roomId))
        for (const auto& slot : *queue) kinds.push_back(slot.first);
    return kinds;
}

bool AIInterface::CreateSpawnQueueAgent(int32_t roomId, const std::string& path) {
    const auto* queue = Character::MonsterManager::Instance().GetMonsterQueue(roomId);
    // Checked before the removal below, so a failed call leaves the current spawn agent running.
    if (!queue) return false;
    auto room = RoomTemplateOf(roomId);
    AISpawnMonsterInfo info{{queue->begin(), queue->end()}, room ? room->MaxAliveMonsterCount : 0};
    RemoveSpawnMonsterAgent();
    // The class has to be written with its namespace: inside AIInterface the plain name means the
    // static slot.
    SpawnMonsterAgent = TreeAgentManager::Instance().Add<Client::SpawnMonsterAgent>(AIAgentType::SpawnMonster, path,
                                                                                   std::any(std::move(info)));
    SpawnMonsterAgent->Active = true;
    return true;
}

int32_t AIInterface::GetSpawnQueueCount() {
    // The slot may hold a room or tutorial agent instead; the cast then gives null and the count
    // is 0.
    auto* agent = SpawnMonsterAgent ? dynamic_cast<Client::SpawnMonsterAgent*>(SpawnMonsterAgent->GetAgent()) : nullptr;
    return agent ? static_cast<int32_t>(agent->Queue().size()) : 0;
}

// Returns the new character's ID, or 0 if nothing was spawned.
int64_t AIInterface::SpawnLaneMonster(int32_t monsterId, float x, const std::string& path) {
    auto& monsters = Character::MonsterManager::Instance();
    auto monster = monsters.SpawnMonster(monsterId, Platform::Vector3(x, 0, 0), -1, -1, true);
    if (!monster || !monster->Character) return 0;
    auto& character = monster->Character;
    // A template's own tree runs on the metronome agent; the lane tree takes its place.
    if (character->agent) TreeAgentManager::Instance().Remove(character->agent);
    const float roleX = Character::CharacterManager::Instance().GetRolePostion().x;
    // The flag tells whether the monster stands left of the role, judged by the position it really
    // got: at -3 with the role at 0 it is true.
    character->agent = TreeAgentManager::Instance().Add<CommonMonsterAgent>(
        AIAgentType::Monster, path, std::any(AIMonsterInfo{monster, character->GetPosition().x < roleX}));
    return character->ID;
}

}  // namespace Client
