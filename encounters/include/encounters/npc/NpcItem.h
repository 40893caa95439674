#pragma once
// A non-player character of a room: a plain model, or a monster with its own tree standing in
// for it (held by actor id, destroyed with the NPC while it lives). It covers cells to both
// sides on the grid and may turn toward the role up to a limit.
#include <cfloat>
#include <cstdint>

#include "encounters/interaction/Item.h"

namespace Client::Npc {

class NpcItem : public Item {
public:
    enum class NpcItemType : int32_t { None = 0, Bussiness = 1, Transfer = 2, Common = 3, Wish = 4, RandomBussiness = 5, HpBussiness = 6 };

    int LeftGridCount = 0;
    int RightGridCount = 0;
    NpcItemType NpcType = NpcItemType::None;
    float Face2RoleAngleLimit = 0;

    Interaction::IteractionItemType GetIteractionItemType() const override { return Interaction::IteractionItemType::Npc; }
    // A common NPC is never offered for interaction.
    bool IsInteractive() const override { return !IsCommon() && _interactive; }
    void SetIsInteractive(bool value) override { _interactive = value; }
    bool IsStop() const { return NpcType == NpcItemType::Transfer; }
    bool IsCommon() const { return NpcType == NpcItemType::Common; }
    bool IsWish() const { return NpcType == NpcItemType::Wish; }
    bool IsRandomBussiness() const { return NpcType == NpcItemType::RandomBussiness; }

    // monsterId 0: the model at path; otherwise a monster of that template, whose character
    // model is the NPC's model.
    void Init(int monsterId, const std::string& path);
    void OnInteraction();
    void Destroy() override;
    void Tick(float deltaTime) override;

    // The backing monster's actor id; 0 without one.
    int64_t MonsterActorId() const { return _monsterActorId; }
    float LastAngle() const { return _lastAngle; }

protected:
    void _DestroyModel() override;

private:
    float _lastAngle = FLT_MAX;
    int64_t _monsterActorId = 0;
    bool _interactive = true;
};

}  // namespace Client::Npc
