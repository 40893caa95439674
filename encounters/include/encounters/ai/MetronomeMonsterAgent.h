#pragma once
// The agent of a monster's own tree. The monster spawn makes one for every monster of camp
// Monster whose template names a tree, with the monster as its argument; the tree hears the
// beat through it.
#include <any>
#include <cstdint>
#include <memory>

#include "app/EventSubscriptions.h"
#include "encounters/AIAgent.h"
#include "platform/behaviortree/Agent.h"

namespace Client {

namespace Character {
class Monster;
}

// The argument a monster's agent is initialised with.
struct AIMonsterInfo {
    std::shared_ptr<Character::Monster> monster;
    // Whether the monster spawned left of the role; the agent does not read it.
    bool faceleft = false;
};

class MetronomeMonsterAgent : public Platform::BehaviorTree::Agent, public AIInit {
public:
    static constexpr float DIFF = 0.001f;

    int32_t BeatCount = 0;
    int32_t Counter_0 = 0;
    int32_t Counter_1 = 0;
    int32_t Counter_2 = 0;
    int32_t Counter_3 = 0;
    int32_t Counter_4 = 0;
    int32_t Counter_Beat = 0;
    int32_t LastBeatCount = 0;

    // Takes an AIMonsterInfo; starts from the last broadcast beat, so a monster spawned between
    // two beats does not see 0.
    void Initialize(const std::any& arg) override;
    void UnInitilize() override;
    void OnBeatCountChanged(const std::any& data);

    const std::shared_ptr<Character::Monster>& GetMonster() const { return _monster; }
    // The actor id of the character the monster measures itself against; 0: the role.
    int64_t TargetId() const { return _targetId; }

private:
    void ClearCounters();

    std::shared_ptr<Character::Monster> _monster;
    int64_t _targetId = 0;
    EventSubscriptions<MetronomeMonsterAgent> beat_{
        this, {{EventType::BeatCount_Change, &MetronomeMonsterAgent::OnBeatCountChanged}}};
};

}  // namespace Client
