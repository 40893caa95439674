/*
 * Builds a room's monster queue slot by slot and works through such a queue on the beat. For
 * GenMonsterQueueAgent a tree calls Reset, then Add repeatedly, using the checks on earlier slots
 * to decide what may follow, and PrintAll hands the result to RoomMonsters. SpawnMonsterAgent
 * takes a queue and an alive limit from its payload and raises a flag on each beat event.
 */
#include "encounters/ai/SpawnQueueAgents.h"

#include "../Payload.h"
#include "encounters/EncountersMessages.h"
#include "encounters/TreeAgentManager.h"
#include "platform/behaviortree/Workspace.h"
#include "staticdata/DataClasses.h"
#include "staticdata/ConfigManager.h"

namespace Client {

namespace {

using Slot = RoomMonsters::SpawnSlot;

// The first number of a slot tells what it holds: 0 nothing, 1 or 2 one monster, 3 two monsters.
// IsMonster accepts any other value as well, while the count ignores those.
bool IsEmpty(const Slot& s) { return s.first == 0; }
bool IsMonster(const Slot& s) { return s.first != 0; }
bool IsSingle(const Slot& s) { return s.first == 1 || s.first == 2; }
bool IsDouble(const Slot& s) { return s.first == 3; }

}  // namespace

void GenMonsterQueueAgent::Initialize(const std::any& arg) {
    // The pointer form of any_cast gives null on a wrong type instead of throwing. The room then
    // stays unset, which PrintAll checks.
    const int* roomId = std::any_cast<int>(&arg);
    if (roomId) _roomData = StaticData::TemplateManager::Instance().GetTemplate<StaticData::RoomTemplate>(*roomId);
}

void GenMonsterQueueAgent::Add(int32_t value) { _elements.emplace_back(value, 0); }

bool GenMonsterQueueAgent::IsQueueEmpty() { return _elements.empty(); }

// Counts monsters, not slots: the queue 1, 0, 3, 2 gives 1 + 0 + 2 + 1 = 4.
int32_t GenMonsterQueueAgent::GetMonsterCount() {
    int32_t count = 0;
    for (const Slot& s : _elements) count += IsDouble(s) ? 2 : IsSingle(s) ? 1 : 0;
    return count;
}

// Looks at the newest n slots. A shorter queue gives false, so with one slot both CheckPreTwo
// tests fail whatever it holds.
bool GenMonsterQueueAgent::LastAre(size_t n, bool (*match)(const Slot&)) const {
    if (_elements.size() < n) return false;
    for (size_t i = _elements.size() - n; i < _elements.size(); ++i)
        if (!match(_elements[i])) return false;
    return true;
}

bool GenMonsterQueueAgent::CheckPreOneEmpty() { return LastAre(1, IsEmpty); }
bool GenMonsterQueueAgent::CheckPreOneMonster() { return LastAre(1, IsMonster); }
bool GenMonsterQueueAgent::CheckPreTwoEmpty() { return LastAre(2, IsEmpty); }
bool GenMonsterQueueAgent::CheckPreTwoMonster() { return LastAre(2, IsMonster); }
bool GenMonsterQueueAgent::CheckPreThreeEmpty() { return LastAre(3, IsEmpty); }
bool GenMonsterQueueAgent::CheckPreThreeMonster() { return LastAre(3, IsMonster); }

// Finds a run anywhere in the queue, not just at its end. For 1, 2, 0, 3 and a count of 2, singles
// match at the second slot, while doubles never get past 1. A count of 0 or less is never met.
bool GenMonsterQueueAgent::HasRun(int32_t count, bool (*match)(const Slot&)) const {
    if (count <= 0) return false;
    int32_t run = 0;
    for (const Slot& s : _elements) {
        run = match(s) ? run + 1 : 0;
        if (run == count) return true;
    }
    return false;
}

bool GenMonsterQueueAgent::CheckConsecutiveEmptyCount(int32_t count) { return HasRun(count, IsEmpty); }
bool GenMonsterQueueAgent::CheckConsecutiveSingleCount(int32_t count) { return HasRun(count, IsSingle); }
bool GenMonsterQueueAgent::CheckConsecutiveDoubleCount(int32_t count) { return HasRun(count, IsDouble); }
bool GenMonsterQueueAgent::CheckConsecutiveAllCount(int32_t count) { return HasRun(count, IsMonster); }

// Despite its name it passes the queue on under the room's id. The elements stay here until Reset.
void GenMonsterQueueAgent::PrintAll() {
    if (!_roomData) return Platform::BehaviorTree::Workspace::LogWarning(EncountersMessages::kQueueWithoutRoom);
    RoomMonsters::AddMonsterQueue(_roomData->ID, _elements);
}

// Seeds the workspace's shared random source from the clock, which affects other trees that draw
// from it. The room is kept, so the next queue is for the same one.
void GenMonsterQueueAgent::Reset() {
    Platform::BehaviorTree::Workspace::Instance().SetRandomSeed(
        static_cast<uint64_t>(TreeAgentManager::LocalTimeTicks()));
    _elements.clear();
}

void SpawnMonsterAgent::Initialize(const std::any& arg) {
    if (const auto* info = PayloadAs<AISpawnMonsterInfo>(arg)) {
        _queue = info->queue;
        maxAliveMonsterCount = info->maxAliveMonsterCount;
    } else {
        WrongPayload("SpawnMonsterAgent.Initialize", arg);
    }
    beat_.Subscribe();
}

void SpawnMonsterAgent::UnInitilize() { beat_.Unsubscribe(); }

// The payload is checked only for its type; the flag records that a beat came, not which one.
void SpawnMonsterAgent::OnBeatCountChanged(const std::any& data) {
    if (!PayloadAs<int>(data)) return WrongPayload("SpawnMonsterAgent.OnBeatCountChanged", data);
    beatCountChanged = true;
}

int32_t SpawnMonsterAgent::GetAliveMonsterCount() { return RoomMonsters::GetMonsterCount(); }

// Asks whether slots are left, and an empty slot counts as one too.
bool SpawnMonsterAgent::HasMoreMonster() { return !_queue.empty(); }

void SpawnMonsterAgent::Spawn() {
    if (_queue.empty()) return;
    _queue.pop_front();
}

}  // namespace Client
