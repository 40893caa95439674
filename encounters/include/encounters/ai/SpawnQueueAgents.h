#pragma once
// A room's monsters as a queue of spawn slots: GenMonsterQueueAgent lets a tree build the
// queue slot by slot, checking the runs already placed, and file it with the monster manager;
// SpawnMonsterAgent lets a tree consume such a queue beat by beat. Trees written for them load
// and run; nothing in the game creates either yet.
#include <any>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "app/EventSubscriptions.h"
#include "encounters/AIAgent.h"
#include "encounters/stage/RoomMonsters.h"
#include "platform/behaviortree/Agent.h"

namespace StaticData {
struct RoomTemplate;
}

namespace Client {

class GenMonsterQueueAgent : public Platform::BehaviorTree::Agent, public AIInit {
public:
    // The tree's tuning values; no code of the class reads them.
    int32_t baseProbability = 0;
    int32_t beatCount = 0;
    int32_t invertprobability = 0;
    int32_t leftSideWeight = 0;
    int32_t maxMonsterCount = 0;
    int32_t minMonsterCount = 0;
    int32_t preOneEmptyProbability = 0;
    int32_t preOneMonsterProbability = 0;
    int32_t preThirdEmptyProbability = 0;
    int32_t preThirdMonsterProbability = 0;
    int32_t preTwoEmptyProbability = 0;
    int32_t preTwoMonsterProbability = 0;
    int32_t probability = 0;
    int32_t rightSideWeight = 0;
    int32_t startExtraProbability = 0;
    int32_t twoSidesWeight = 0;

    // Takes the id of the room whose queue it files (an int), or nothing; the placed slots are
    // kept across set-ups, only Reset removes them.
    void Initialize(const std::any& arg) override;
    void UnInitilize() override {}

    // Places the slot (value, 0).
    void Add(int32_t value);
    bool IsQueueEmpty();
    // Kinds 1 and 2 count one monster, kind 3 two.
    int32_t GetMonsterCount();
    bool CheckPreOneEmpty();
    bool CheckPreOneMonster();
    bool CheckPreTwoEmpty();
    bool CheckPreTwoMonster();
    bool CheckPreThreeEmpty();
    bool CheckPreThreeMonster();
    // Whether some count consecutive placed slots are all of the kind named.
    bool CheckConsecutiveEmptyCount(int32_t count);
    bool CheckConsecutiveSingleCount(int32_t count);
    bool CheckConsecutiveDoubleCount(int32_t count);
    bool CheckConsecutiveAllCount(int32_t count);
    // Files a copy of the placed slots as the queue of the agent's room; without a room it warns
    // and files nothing.
    void PrintAll();
    // Reseeds the runtime's random source from the local time and removes every slot.
    void Reset();
    // Not offered to trees.
    int32_t GenNextMonster(int32_t) { return 0; }

    const std::vector<RoomMonsters::SpawnSlot>& Elements() const { return _elements; }

private:
    bool LastAre(size_t n, bool (*match)(const RoomMonsters::SpawnSlot&)) const;
    bool HasRun(int32_t count, bool (*match)(const RoomMonsters::SpawnSlot&)) const;

    std::shared_ptr<StaticData::RoomTemplate> _roomData;
    std::vector<RoomMonsters::SpawnSlot> _elements;
};

// The argument a SpawnMonsterAgent is initialised with.
struct AISpawnMonsterInfo {
    std::deque<RoomMonsters::SpawnSlot> queue;
    int32_t maxAliveMonsterCount = 0;
};

class SpawnMonsterAgent : public Platform::BehaviorTree::Agent, public AIInit {
public:
    // Set on every broadcast beat; the tree clears it after acting.
    bool beatCountChanged = false;
    int32_t maxAliveMonsterCount = 0;

    // Takes an AISpawnMonsterInfo.
    void Initialize(const std::any& arg) override;
    void UnInitilize() override;
    void OnBeatCountChanged(const std::any& data);

    int32_t GetAliveMonsterCount();
    bool HasMoreMonster();
    // Takes the next slot off the queue (nothing on an empty one); no monster is made for it.
    void Spawn();

    const std::deque<RoomMonsters::SpawnSlot>& Queue() const { return _queue; }

private:
    // The per-slot spawn step; it makes no monster.
    void SpawnMonster(int32_t, bool) {}

    std::deque<RoomMonsters::SpawnSlot> _queue;
    EventSubscriptions<SpawnMonsterAgent> beat_{this,
                                                {{EventType::BeatCount_Change, &SpawnMonsterAgent::OnBeatCountChanged}}};
};

}  // namespace Client
