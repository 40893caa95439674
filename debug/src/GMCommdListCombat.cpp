// The commands on the player, the characters, the monsters and the hit statistics.
#include <limits>

#include "characters/AttributeVariable.h"
#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "characters/CharacterModel.h"
#include "characters/MonsterManager.h"
#include "debug/DebugMessages.h"
#include "debug/GMCommdList.h"
#include "encounters/TreeAgentManager.h"
#include "engine/Console.h"
#include "platform/Exception.h"
#include "platform/Format.h"
#include "skills/BattleStatistics.h"
#include "skills/BuffProcessor.h"
#include "staticdata/Enums.h"
#include "staticdata/xml/XmlText.h"

namespace Client {

namespace M = VantorEngine::DebugMessages;
using Character::CharacterManager;
using Character::MonsterManager;

namespace {

// A borrowed pointer for use within one handler call, not for keeping. It is null when there is no
// role, so each caller tests it first.
Character::Character* Role() { return CharacterManager::Instance().Role().get(); }

// A range that nothing brings down.
void MakeEndless(AttributeVariableRange* range) {
    if (!range) return;
    const float inf = std::numeric_limits<float>::infinity();
    // Taking any finite amount from infinity leaves infinity, which is why damage or skill costs
    // cannot use the range up.
    range->Redefine(0, 0, 1, inf, 0, 1, inf);
}

// A character without a model, or whose model has no game object, gets an empty name, so the lists
// can still print it.
std::string ObjectName(Character::Character& c) {
    Platform::GameObject* go = c.Model ? c.Model->GameObject() : nullptr;
    return go ? go->name() : std::string();
}

std::string FloatText(float v) { return Platform::FormatNumber(v, true, "G7"); }

}  // namespace

std::string GMCommdList::_WudiHandler(const GMCmdArgs&) {
    // This replaces the definition of the range and keeps no copy of the old one, so the command
    // is no toggle: running it again sets the same endless range.
    if (auto* role = Role()) MakeEndless(role->characterData.Hp.get());
    return {};
}

std::string GMCommdList::_MMpHandler(const GMCmdArgs&) {
    if (auto* role = Role()) MakeEndless(role->characterData.Mp.get());
    return {};
}

// Listed for its description; it reduces nothing.
std::string GMCommdList::_RCDHandler(const GMCmdArgs&) { return {}; }

std::string GMCommdList::_KillAllMonsters(const GMCmdArgs&) {
    // Works on the local monsters alone; passstage does the same but also sends a request to the
    // server.
    MonsterManager::Instance().KillAllMonsters();
    return {};
}

std::string GMCommdList::_Suicide(const GMCmdArgs&) {
    if (auto* role = Role()) role->Suicide();
    return {};
}

std::string GMCommdList::_Revive(const GMCmdArgs&) {
    // A living role is left as it is; the revive is tried only after IsDead confirms the death.
    if (auto* role = Role(); role && role->IsDead()) role->TryRevive(true, 1);
    return {};
}

std::string GMCommdList::_FixPos(const GMCmdArgs&) {
    if (auto* role = Role()) role->SetPosition(Platform::Vector3(-20, 0, 0));
    return {};
}

std::string GMCommdList::_AddBuffHandler(const GMCmdArgs& args) {
    auto* role = Role();
    if (!role) return {};
    // The name, the buff id and the duration make 3 words. The role is looked up first, so without
    // one even a wrong call returns empty text instead of the usage line.
    if (args.Argc() != 3) return M::AddBuffArgs;
    auto buffId = ParseNumber(args.Argv(1));
    // Bad words here raise an exception that quotes them, where the other handlers return text or
    // nothing. The caller of the handler has to deal with it.
    if (!buffId) throw Platform::FormatException("addbuff: the buff id '" + args.Argv(1) + "' is not a 32-bit integer");
    float duration = 0;
    // The duration may have a fraction, such as 2.5, so it does not go through ParseNumber, which
    // yields integers.
    if (!StaticData::XmlText::TryParseFloat(args.Argv(2), duration)) {
        throw Platform::FormatException("addbuff: the duration '" + args.Argv(2) + "' is not a decimal number");
    }
    if (auto* buffs = role->GetBuffProcessor()) buffs->AddBuff(*buffId, role, duration);
    return {};
}

std::string GMCommdList::_SpawnMonsterGroup(const GMCmdArgs& args) {
    if (auto id = ParseNumber(args.Argv(1))) MonsterManager::Instance().SpawnMonsterGroup(*id, -1, -1);
    return {};
}

std::string GMCommdList::_SpawnMonster(const GMCmdArgs& args) {
    if (auto id = ParseNumber(args.Argv(1))) {
        // The monster appears at the role's position as it is when the command runs.
        MonsterManager::Instance().SpawnMonster(*id, CharacterManager::Instance().GetRolePostion(), -1, -1, true);
    }
    return {};
}

std::string GMCommdList::_DisableAI(const GMCmdArgs&) {
    TreeAgentManager::Instance().Disable();
    return {};
}

std::string GMCommdList::_EnableAI(const GMCmdArgs&) {
    TreeAgentManager::Instance().Enable();
    return {};
}

std::string GMCommdList::_ShowStatus(const GMCmdArgs& args) {
    Character::Character* c = nullptr;
    // Shares ownership of a character found by id until the function returns, so that the raw
    // pointer c stays valid while its attributes are read.
    std::shared_ptr<Character::Character> held;
    if (args.Argc() < 2) {
        c = Role();
    } else {
        auto id = ParseNumber(args.Argv(1));
        if (!id) return {};
        // The lookup takes a 64-bit id, but the typed one comes from ParseNumber, so only ids
        // within the 32-bit range can be asked for.
        held = CharacterManager::Instance().GetCharacter(static_cast<int64_t>(*id));
        // A character that is still listed but already disposed counts as not found.
        c = held && !held->IsDisposed() ? held.get() : nullptr;
        // The miss is written to the console log, and the check below then returns empty text.
        if (!c) VantorEngine::Console::Log(Platform::Format(M::CantFindCharacter, *id));
    }
    if (!c) return {};
    const auto& names = StaticData::EnumTraits<Skill::AttributeType>::Info();
    std::string text = Platform::Format(M::AttributeListHead, ObjectName(*c));
    // Walks attribute numbers 1 to 31. A number without a name in the enum table is printed as
    // digits, so no attribute drops out of the list.
    for (int attr = 1; attr <= 31; ++attr) {
        const char* name = names.NameOf(attr);
        text += Platform::Format(M::AttributeLine, name ? std::string(name) : std::to_string(attr),
                                 FloatText(c->GetVariableValue(attr)));
    }
    return text;
}

std::string GMCommdList::_AllCharacterInfo(const GMCmdArgs&) {
    std::string text = M::CharacterListHead;
    for (const auto& [id, c] : CharacterManager::Instance().GetAllCharacters()) {
        // The map can hold empty entries, and these are skipped.
        if (c) text += Platform::Format(M::CharacterLine, ObjectName(*c), c->GetID());
    }
    return text;
}

std::string GMCommdList::_ShowPerfectDamageRate(const GMCmdArgs&) {
    const auto& stats = BattleStatistics::Instance();
    const int perfect = stats.PerfectHitDamageCount();
    const int total = stats.TotalDamageCount();
    // The casts keep the fraction: 3 perfect hits of 12 give 0.25, where integer division would
    // give 0.
    return Platform::Format(M::PerfectRate, perfect, total,
                            FloatText(static_cast<float>(perfect) / static_cast<float>(total)));
}

}  // namespace Client
