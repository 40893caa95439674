/*
 * Passes combat events on to listeners: callers raise a health, damage, cooldown or fever event
 * here, and raw character pointers are turned into shared ones before the listeners run. Deaths
 * arrive through EventManager instead, which is hooked up only while someone listens. The relays,
 * and the flag that tells whether that hook is in place, live in one object reached through R().
 * The rest resets characters from their templates, freezes a character on an animation's last pose
 * and restores the shared state between tests.
 */
#include "characters/CharacterUtility.h"

#include <string>

#include "app/EventManager.h"
#include "app/lua/LuaBinder.h"
#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "characters/CharacterMessages.h"
#include "characters/CharacterModel.h"
#include "engine/Console.h"
#include "platform/EngineConsole.h"
#include "staticdata/ConfigManager.h"
#include "staticdata/DataClasses.h"

namespace Client::Character {

namespace {

using CharacterPtr = CharacterUtility::CharacterPtr;
using HealthEvent = Platform::Event<CharacterPtr, CharacterPtr, float, bool, bool, std::vector<int>>;

struct Relays {
    HealthEvent healthChanged;
    HealthEvent beforeDamage;
    Platform::Event<int> hostPlayerSkillCD;
    Platform::Event<CharacterPtr, bool, int> feverStatusChanged;
    Platform::Event<long long, int> characterDead;
    bool isCharacterDeadRegistered = false;
};

// Allocated once and left in place, so listeners can still unregister while static objects are
// being destroyed.
Relays& R() {
    static auto* relays = new Relays();
    return *relays;
}

// Add and Remove have to be given the same callback, so there is one for the whole run.
const EventManager::CallBack& DeadHandler() {
    static const EventManager::CallBack handler(&CharacterUtility::OnCharacterDead);
    return handler;
}

// A non-null character must be owned by a shared_ptr, as shared_from_this throws otherwise.
CharacterPtr Shared(Character* c) { return c ? c->shared_from_this() : nullptr; }

void RaiseHealth(HealthEvent& e, Character* character, Character* caster, float delta, const Skill::DamageInfo& info) {
    // With nobody listening, this leaves before the shared pointers and the list of buff IDs are
    // built.
    if (e.Empty()) return;
    e.Raise(Shared(character), Shared(caster), delta, info.perfectHit, info.notTrigger(),
            info.attributeCache.GetBuffIDs());
}

// The text of a flag set: its name, or the names of its flags joined by ", ", or the number.
std::string CharacterTypeText(Skill::CharacterType type) {
    const auto& info = StaticData::EnumTraits<Skill::CharacterType>::Info();
    const auto v = static_cast<std::int32_t>(type);
    if (const char* name = info.NameOf(v)) return name;
    std::string text;
    std::int32_t covered = 0;
    for (const auto& m : info.members) {
        // Takes a name only if all its bits are set and none is covered yet, so combined names do
        // not repeat their parts. With names for 2 and 4 and none for 6, the value 6 gives both.
        if (m.value > 0 && (v & m.value) == m.value && (covered & m.value) == 0) {
            if (!text.empty()) text += ", ";
            text += m.name;
            covered |= m.value;
        }
    }
    return covered == v && v > 0 ? text : std::to_string(v);
}

}  // namespace

float CharacterUtility::IdlePassTime = 0.0f;
int CharacterUtility::NormalCombo = 0;
int CharacterUtility::PerfectCombo = 0;
const Platform::Vector3 CharacterUtility::FarPosition{1000.0f, 1000.0f, 1000.0f};

void CharacterUtility::RegisterHealthChanged(const HealthListener& l) { R().healthChanged.Add(l); }
void CharacterUtility::UnRegisterHealthChanged(const HealthListener& l) { R().healthChanged.Remove(l); }
void CharacterUtility::CharacterHealthChanged(Character* character, Character* caster, float delta,
                                              const Skill::DamageInfo& damageinfo) {
    RaiseHealth(R().healthChanged, character, caster, delta, damageinfo);
}

void CharacterUtility::RegisterBeforeDamage(const HealthListener& l) { R().beforeDamage.Add(l); }
void CharacterUtility::UnRegisterBeforeDamage(const HealthListener& l) { R().beforeDamage.Remove(l); }
void CharacterUtility::CharacterBeforeDamage(Character* character, Character* caster, float delta,
                                             const Skill::DamageInfo& damageinfo) {
    RaiseHealth(R().beforeDamage, character, caster, delta, damageinfo);
}

void CharacterUtility::RegisterHostPlayerSkillCD(const SkillCDListener& l) { R().hostPlayerSkillCD.Add(l); }
void CharacterUtility::UnRegisterHostPlayerSkillCD(const SkillCDListener& l) { R().hostPlayerSkillCD.Remove(l); }
void CharacterUtility::HostPlayerSkillCD(int skillID) { R().hostPlayerSkillCD.Raise(skillID); }

void CharacterUtility::RegisterFeverStatusChanged(const FeverListener& l) { R().feverStatusChanged.Add(l); }
void CharacterUtility::UnRegisterFeverStatusChanged(const FeverListener& l) { R().feverStatusChanged.Remove(l); }
void CharacterUtility::FeverStatusChanged(Character* character, bool status, int level) {
    R().feverStatusChanged.Raise(Shared(character), status, level);
}

void CharacterUtility::RegisterCharacterDead(const DeadListener& l) {
    // The flag keeps the handler from being added twice; listeners after the first only join the
    // relay.
    if (!R().isCharacterDeadRegistered) {
        EventManager::Add(EventType::Character_Dead, DeadHandler());
        R().isCharacterDeadRegistered = true;
    }
    R().characterDead.Add(l);
}

void CharacterUtility::UnRegisterCharacterDead(const DeadListener& l) {
    R().characterDead.Remove(l);
    // The last listener to leave unhooks the handler, and the next registration hooks it up again.
    if (R().isCharacterDeadRegistered && R().characterDead.Empty()) {
        EventManager::Remove(EventType::Character_Dead, DeadHandler());
        R().isCharacterDeadRegistered = false;
    }
}

bool CharacterUtility::IsCharacterDeadRegistered() { return R().isCharacterDeadRegistered; }

void CharacterUtility::OnCharacterDead(const std::any& payload) {
    // The pointer form of any_cast gives null for a payload of another type instead of throwing,
    // so a foreign payload is ignored.
    const auto* info = std::any_cast<std::shared_ptr<DeadInfo>>(&payload);
    if (!info || !*info) return;
    // A victim that the manager does not find raises nothing, since the event needs its data ID.
    std::shared_ptr<Character> victim = CharacterManager::Instance().GetCharacter((*info)->VictimId);
    if (!victim || R().characterDead.Empty()) return;
    R().characterDead.Raise((*info)->VictimId, victim->characterData.ID());
}

// False means that the character was left untouched: either no template has this id or the type is
// not one of the single kinds listed. Players have their own template table, while the other kinds
// share the monsters' one.
bool CharacterUtility::ResetCharacter(const std::shared_ptr<Character>& character, int id,
                                      Skill::CharacterType characterType, Skill::CampType camp) {
    using CT = Skill::CharacterType;
    auto& templates = StaticData::TemplateManager::Instance();
    switch (characterType) {
        case CT::Player: {
            auto t = templates.GetTemplate<StaticData::PlayerDataTemplate>(id);
            if (!t) return false;
            character->Reset(t->CharacaterData, camp, characterType);
            return true;
        }
        case CT::Monster:
        case CT::Trap:
        case CT::Boss:
        case CT::Summon:
        case CT::Pet:
        case CT::Breakable:
        case CT::Npc: {
            auto t = templates.GetTemplate<StaticData::MonsterTemplate>(id);
            if (!t) {
                VantorEngine::Console::LogError(Messages::CreateCharacterFailed + std::to_string(id));
                return false;
            }
            character->Reset(t->dataTemplate, camp, characterType);
            return true;
        }
        // A combination of flags ends up here too, which is why the text of a flag set is logged.
        default:
            Platform::EngineConsole::LogError(Messages::ResetCharacterUnsupported + CharacterTypeText(characterType));
            return false;
    }
}

void CharacterUtility::MakeCharacterToAnimEndFrame(Character* character, const std::string& animationName) {
    if (!character) return;
    // Comes before the model test, so the state machine goes off even for a character without a
    // model.
    character->_EnableFSM(false);
    CharacterModel* m = character->Model.get();
    if (!m) return;
    m->StopGfx(GfxController::AllEffects, GfxController::AllEffects);
    m->PlayAction(animationName, Platform::PlayMode::StopAll);
    // The clip's last pose holds until the scripts switch the state machine on again.
    if (Platform::AnimationState* state = m->GetAction(animationName)) state->SetNormalizedTime(1.0f);
}

void CharacterUtility::DeclareDelegateTypes() {
    DelegateFactory::AddDelegateType<void(CharacterPtr, CharacterPtr, float, bool, bool, std::vector<int>)>(
        Messages::HealthListenerType);
    DelegateFactory::AddDelegateType<void(CharacterPtr, bool, int)>(Messages::FeverListenerType);
}

void CharacterUtility::ResetForTests() {
    // Must come before the relays are replaced: the new flag is false, and a handler left in
    // EventManager would then be added a second time by the next registration.
    if (R().isCharacterDeadRegistered) EventManager::Remove(EventType::Character_Dead, DeadHandler());
    R() = Relays();
    _HudIconListMap().clear();
    HudIconList = std::make_shared<HUDIconList>();
    IdlePassTime = 0.0f;
    NormalCombo = 0;
    PerfectCombo = 0;
}

}  // namespace Client::Character
