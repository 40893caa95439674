/*
 * Ties a monster record to its character: sets it up from a template and the stage's attack and
 * hit points, turns it toward or away from the role, and reacts when it is hit, dies or is
 * removed. SetCharacter subscribes the record to its character's events and has to come before the
 * Reset that takes a template, which uses the character without a test. From then on
 * OnRecieveEffect feeds the AI agent, while OnDead and OnDestroy detach the owner, hide a boss's
 * HUD and report to MonsterManager. Script calls go through a wrapper that logs standard
 * exceptions and goes on.
 */
#include "characters/Monster.h"

#include <cmath>
#include <exception>

#include "app/lua/ScriptCall.h"
#include "app/lua/ScriptNames.h"
#include "characters/CharacterManager.h"
#include "characters/CharacterMessages.h"
#include "characters/MonsterManager.h"
#include "encounters/AIAgent.h"
#include "encounters/TreeAgentManager.h"
#include "encounters/stage/StageUtility.h"
#include "engine/Console.h"
#include "engine/CoroutineManager.h"
#include "engine/Routine.h"
#include "platform/Time.h"
#include "skills/Effect.h"
#include "staticdata/ConfigManager.h"
#include "staticdata/DataClasses.h"

namespace Client::Character {

namespace {

using Skill::CampType;
using Skill::CharacterType;

ScriptCall& ShowHudCall() {
    static ScriptCall call(ScriptNames::BossHudManager, ScriptNames::ShowHud);
    return call;
}

ScriptCall& ShowDebutCall() {
    static ScriptCall call(ScriptNames::BossDebutManager, ScriptNames::ShowDebut);
    return call;
}

// A failing boss view must not leave a monster half spawned or half removed.
template <class... A>
void CallScript(ScriptCall& call, const A&... args) {
    try {
        call.Call(args...);
    } catch (const std::exception& e) {
        VantorEngine::Console::LogError(Messages::MonsterScriptCallFailed, call.Module(), call.Function(), e.what());
    }
}

bool HasType(const std::shared_ptr<StaticData::MonsterTemplate>& t, CharacterType type) {
    return t && t->characterType == type;
}

Platform::Quaternion Yaw(float degrees) { return Platform::Quaternion::Euler(0.0f, degrees, 0.0f); }

// Yields until the time is up and then lets the agents run again; a showTime of 0 or less enables
// them on the first run.
VantorEngine::Routine WaitBossDebut(float showTime) {
    const float until = Platform::Time::time() + showTime;
    while (Platform::Time::time() < until) co_yield nullptr;
    TreeAgentManager::Instance().Enable();
}

}  // namespace

void Monster::SetCharacter(const std::shared_ptr<Client::Character::Character>& character) {
    Character = character;
    if (!character) return;
    // The character clears its subscribers when destroyed; the handlers keep the record alive
    // while they may still run.
    auto self = shared_from_this();
    character->OnDestroy.Add(Platform::Event<Client::Character::Character*>::Handler::Bind(self, &Monster::OnDestroy));
    character->OnDead.Add(Platform::Event<Client::Character::Character*>::Handler::Bind(self, &Monster::OnDead));
    character->OnRecieveEffect.Add(Platform::Event<Skill::Effect*>::Handler::Bind(self, &Monster::OnRecieveEffect));
}

void Monster::Reset(int templateId, Skill::CampType camp) {
    auto& templates = StaticData::TemplateManager::Instance();
    Template = templates.GetTemplate<StaticData::MonsterTemplate>(templateId);
    // An unknown template leaves the record with a null Template and the character as it was.
    if (!Template) return;
    Character->Reset(Template->dataTemplate, camp, Template->characterType);

    CharacterData& data = Character->characterData;
    // Stage 12 looks up record 120001.
    const int stageDataId = StageUtility::Instance().CurStageDataId * 10000 + 1;
    auto stage = templates.GetTemplate<StaticData::MonsterStageDataTemplate>(stageDataId, false);
    if (stage) {
        // A kind outside the stage record is a data error; the monster keeps what it held.
        const auto& kinds = stage->kinds;
        const int kind = Template->kind;
        // Covers a missing list and an empty slot as well as a bad index, because the entry is
        // dereferenced below.
        const bool kindOk = kinds && kind >= 0 && kind < static_cast<int>(kinds->size()) && (*kinds)[kind];
        if (!kindOk) {
            VantorEngine::Console::LogDesinerError(Platform::Format(Messages::MonsterStageDataError, stageDataId));
        } else {
            const StaticData::MonsterKind& k = *(*kinds)[kind];
            float attack = 0.0f;
            float hp = 0.0f;
            bool sized = true;
            switch (Template->size) {
                case MonsterSize::Tiny: attack = k.tinyAttack; hp = k.tinyHp; break;
                case MonsterSize::Middle: attack = k.middleAttack; hp = k.middleHp; break;
                case MonsterSize::Giant: attack = k.giantAttack; hp = k.giantHp; break;
                // An unlisted size keeps the values that the character's own Reset left.
                default: sized = false; break;
            }
            if (sized) {
                data.Attack->Redefine(attack, attack);
                data.Hp->Redefine(0.0f, 0.0f, 1.0f, hp, 0.0f, 1.0f, hp);
            }
        }
    } else {
        VantorEngine::Console::LogError(Messages::MonsterStageDataError, stageDataId);
        // Without a stage record the monster still gets fixed numbers, attack 10 and 100 hit
        // points.
        data.Attack->Redefine(10.0f, 10.0f);
        data.Hp->Redefine(0.0f, 0.0f, 1.0f, 100.0f, 0.0f, 1.0f, 100.0f);
    }
    if (IsBoss()) _ShowHud(true);
}

// Only lets go of the character and owner; it neither destroys the character nor unsubscribes from
// it.
void Monster::Reset() {
    _suicideWhenOwnerDead = false;
    GroupId = 0;
    Template = nullptr;
    Character = nullptr;
    _owner = nullptr;
}

void Monster::Destroy() {
    if (Character) Character->Destroy();
}

void Monster::Suicide() {
    if (Character) Character->Suicide();
}

bool Monster::IsBoss() const { return HasType(Template, CharacterType::Boss); }
bool Monster::IsTrap() const { return HasType(Template, CharacterType::Trap); }
bool Monster::IsBreakable() const { return HasType(Template, CharacterType::Breakable); }
bool Monster::IsNpc() const { return HasType(Template, CharacterType::Npc); }
bool Monster::IsElite() const { return Template && Template->elite; }

Skill::CampType Monster::CampType() const { return Character ? Character->GetCampType() : Skill::CampType::Self; }

int Monster::TemplateId() const { return Template ? Template->ID : 0; }

Platform::Vector3 Monster::GetActorPosition() const {
    return Character ? Character->GetActorPosition() : Platform::Vector3{};
}

Platform::Vector3 Monster::GetRolePostion() { return CharacterManager::Instance().GetRolePostion(); }

float Monster::GetDistance2Role() const { return std::fabs(GetRolePostion().x - GetActorPosition().x); }

bool Monster::IsInLeftOfRole() const { return GetActorPosition().x < GetRolePostion().x; }

void Monster::FaceToRole() {
    // A yaw of 90 degrees faces +x: a monster at x 2 turns to a role at x 6 with 90. At the same x
    // it counts as not left of the role and gets -90.
    if (Character) Character->SetRotation(Yaw(IsInLeftOfRole() ? 90.0f : -90.0f));
}

void Monster::FaceAwayRole() {
    if (Character) Character->SetRotation(Yaw(IsInLeftOfRole() ? -90.0f : 90.0f));
}

void Monster::MakeRoleFaceToMe() {
    const auto& role = CharacterManager::Instance().Role();
    if (!role) {
        VantorEngine::Console::LogWarning(Messages::MonsterNoRoleToFace, TemplateId());
        return;
    }
    // The mirror of FaceToRole: with the monster on the left, the role has to look toward -x.
    role->SetRotation(Yaw(IsInLeftOfRole() ? -90.0f : 90.0f));
}

std::shared_ptr<StaticData::BossDebutTemplate> Monster::BossDebutData() const {
    if (!Template) return nullptr;
    return StaticData::TemplateManager::Instance().GetTemplate<StaticData::BossDebutTemplate>(Template->ID, false);
}

std::shared_ptr<StaticData::QTEFaceOffTemplate> Monster::QteFaceOffData() const {
    if (!Template) return nullptr;
    return StaticData::TemplateManager::Instance().GetTemplate<StaticData::QTEFaceOffTemplate>(Template->ID, false);
}

// Does nothing without a debut record under the monster's template ID.
void Monster::ShowBossDebut() {
    auto debut = BossDebutData();
    if (!debut) return;
    CallScript(ShowDebutCall(), TemplateId());
    // Runs even when the script call failed, as CallScript catches the exception. The coroutine
    // started next switches the agents back on.
    TreeAgentManager::Instance().Disable();
    VantorEngine::CoroutineManager::StartCoroutine(WaitBossDebut(debut->ShowTime));
}

bool Monster::IsAIFinished() const {
    // Without an agent there is nothing to wait for, so the AI counts as finished.
    if (!Character || !Character->agent) return true;
    return Character->agent->IsFinished();
}

// Gives the AI a code for who is behind an effect: 0 the monster itself, 1 its own camp, 2 another
// camp or nobody, 3 the Self camp. Self is tested before equal camps, so a monster of the Self
// camp gets 3 and not 1 for a companion's effect.
int Monster::EffectRelation(const Skill::ISkillActor* rootOwner) const {
    if (rootOwner && rootOwner == Character.get()) return 0;
    // A root owner that is gone is no camp's.
    auto* root = const_cast<Skill::ISkillActor*>(rootOwner);
    if (!root) return 2;
    if (root->GetCampType() == Skill::CampType::Self) return 3;
    return root->GetCampType() == this->CampType() ? 1 : 2;
}

void Monster::OnRecieveEffect(Skill::Effect* effect) {
    // Effects of type 0 raise no event.
    if (!effect || static_cast<int>(effect->Type()) == 0) return;
    const std::shared_ptr<Skill::ISkillActor> root = effect->RootOwner();
    const int relation = EffectRelation(root.get());
    if (Character && Character->agent) {
        Character->agent->FireEvent(Messages::EffectTaskEvent, static_cast<int>(effect->Type()), relation);
    }
}

void Monster::_LeaveOwner() {
    // Death and removal both come here; if both happen, the second call finds no owner and
    // returns.
    if (!_owner) return;
    // The owner's list may hold the last other reference to this record.
    auto self = shared_from_this();
    _owner->RemoveSummoner(self);
    _owner = nullptr;
}

void Monster::_ShowHud(bool show) {
    if (!Character) return;
    CallScript(ShowHudCall(), show, Character->ID, TemplateId());
}

void Monster::OnDead(Client::Character::Character*) {
    // The calls below may drop other references to this record; the local one keeps it alive until
    // the handler returns.
    auto self = shared_from_this();
    // Switched off first, before the owner, the scripts and the manager are told of the death.
    if (Character && Character->agent) Character->agent->Active = false;
    _LeaveOwner();
    if (IsBoss()) _ShowHud(false);
    MonsterManager::Instance().OnCharacterDead(self);
}

void Monster::OnDestroy(Client::Character::Character*) {
    auto self = shared_from_this();
    _LeaveOwner();
    if (IsBoss()) _ShowHud(false);
    MonsterManager::Instance().OnCharacterDestroy(self);
    // Comes last, because the steps before it still read Template and Character.
    MonsterManager::Instance().PutMonster(self);
}

void Monster::ResetForTests() {
    ShowHudCall().Forget();
    ShowDebutCall().Forget();
}

}  // namespace Client::Character
