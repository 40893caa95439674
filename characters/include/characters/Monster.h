#pragma once
// The monster manager's record of one spawned monster: binds a character to its template, its
// spawn group and its owner, gives it its stage-scaled attack and hit points, tells the boss bar
// and the boss debut of the scripts about bosses, relays received effects to the character's
// tree, and is the handle through which an owner controls its summons. Pooled by the manager.
#include <cstdint>
#include <memory>

#include "characters/Character.h"
#include "platform/Math.h"
#include "skills/CampType.h"

namespace StaticData {
struct MonsterTemplate;
struct BossDebutTemplate;
struct QTEFaceOffTemplate;
}

namespace Client::Character {

class Monster : public ISummoner, public std::enable_shared_from_this<Monster> {
public:
    int GroupId = 0;
    std::shared_ptr<StaticData::MonsterTemplate> Template;
    std::shared_ptr<Client::Character::Character> Character;

    // ISummoner.
    std::shared_ptr<Client::Character::Character> Owner() const override { return _owner; }
    void SetOwner(const std::shared_ptr<Client::Character::Character>& owner) override { _owner = owner; }
    bool SuicideWhenOwnerDead() const override { return _suicideWhenOwnerDead; }
    void SetSuicideWhenOwnerDead(bool value) override { _suicideWhenOwnerDead = value; }
    void Suicide() override;

    // Subscribes the record to the character's destroy, death and effect notifications.
    void SetCharacter(const std::shared_ptr<Client::Character::Character>& character);
    // Resets the character from the template and scales it for the current stage; a missing
    // template leaves Template null and the character untouched.
    void Reset(int templateId, Skill::CampType camp);
    // Clears the record for the pool.
    void Reset();
    void Destroy();

    bool IsBoss() const;
    bool IsTrap() const;
    bool IsBreakable() const;
    bool IsNpc() const;
    bool IsElite() const;
    bool IsDead() const { return Character && Character->IsDead(); }
    Skill::CampType CampType() const;
    int TemplateId() const;

    Platform::Vector3 GetActorPosition() const;
    float GetDistance2Role() const;
    bool IsInLeftOfRole() const;
    void FaceToRole();
    void FaceAwayRole();
    // Turns the role towards the monster; warns and does nothing without a role.
    void MakeRoleFaceToMe();

    std::shared_ptr<StaticData::BossDebutTemplate> BossDebutData() const;
    std::shared_ptr<StaticData::QTEFaceOffTemplate> QteFaceOffData() const;
    // Shows the debut and holds every tree agent for the debut's show time of game time.
    void ShowBossDebut();
    bool IsAIFinished() const;

    static Platform::Vector3 GetRolePostion();
    // The relation the monster's tree hears with "effect_task": 0 its own effect, 3 from the
    // player's camp, 1 from its own camp, 2 from any other.
    int EffectRelation(const Skill::ISkillActor* rootOwner) const;

    // Forgets the script functions found so far (a new interpreter is searched again).
    static void ResetForTests();

private:
    void OnDestroy(Client::Character::Character* character);
    void OnDead(Client::Character::Character* character);
    void OnRecieveEffect(Skill::Effect* effect);
    void _ShowHud(bool show);
    void _LeaveOwner();

    std::shared_ptr<Client::Character::Character> _owner;
    bool _suicideWhenOwnerDead = false;
};

}  // namespace Client::Character
