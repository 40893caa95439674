/*
 * Copies the role's battle state into a protobuf record and later applies such a record to the
 * role. TakeSnapshot collects buffs, free-standing statuses, running cooldowns, and HP and fever
 * as fractions; SaveBattleData sends the result. UpdateBattleData stores a received record, and
 * RestoreBattleData applies it once and drops it. Restoring goes buffs, statuses, skills,
 * attributes, because HP and fever are scaled by maxima the earlier steps may change.
 */
#include "characters/RoleBattleSaveManager.h"

#include <cmath>

#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "characters/CharacterMessages.h"
#include "engine/Console.h"
#include "network/NetManager.h"
#include "network/messages/MessageCodec.h"
#include "protocol/battle.pb.h"
#include "skills/Buff.h"
#include "skills/BuffProcessor.h"
#include "skills/PassiveSkill.h"
#include "skills/Skill.h"
#include "skills/SkillProcessor.h"
#include "skills/Status.h"
#include "skills/StatusProcessor.h"
#include "staticdata/DataClasses.h"

namespace Client {

namespace {

namespace Chr = ::Client::Character;
using Skill::AttributeType;

// A maximum of 0 or below gives 0 instead of a division that would yield infinity or NaN.
float Fraction(float part, float whole) { return whole > 0.0f ? part / whole : 0.0f; }

// A value from the server that would poison the role (a NaN HP never reaches 0) is skipped.
bool Finite(float v, const std::string& what) {
    if (std::isfinite(v)) return true;
    VantorEngine::Console::LogWarning(Chr::Messages::BattleValueNotFinite, what);
    return false;
}

// Writes started buffs whose template asks for saving, each with the statuses it created, grouped
// by layer. The list is cleared first, so a record that is filled again holds no old entries.
void SaveBuffs(Chr::Character& role, RoleBattleData& data) {
    data.clear_buffdata();
    Skill::BuffProcessor* buffs = role.GetBuffProcessor();
    if (!buffs) return;
    for (const auto& buff : buffs->GetAllBuffs()) {
        if (!buff || !buff->IsStarted() || !buff->Template || !buff->Template->isSave) continue;
        auto* record = data.add_buffdata();
        record->set_buffid(buff->GetID());
        record->set_bufftime(buff->GetTotalTime());
        record->set_buffcurrtime(buff->GetCurrTime());
        record->set_overlapnum(buff->OverlapNum);
        // One group per layer, an empty one for a layer without statuses, so layers keep their count.
        for (const auto& layer : buff->GetCreateStatusList()) {
            auto* group = record->add_buffstatusdata();
            if (!layer) continue;
            for (const auto& status : *layer) {
                if (status) status->Serialize(*group->add_statusdata());
            }
        }
    }
}

// Writes only statuses that belong to no buff; writing the others as well would apply them twice
// at a restore.
void SaveStatuses(Chr::Character& role, RoleBattleData& data) {
    data.clear_statusdata();
    Skill::StatusProcessor* statuses = role.GetStatusProcessor();
    if (!statuses) return;
    for (const auto& list : statuses->GetAllStatuses()) {
        if (!list) continue;
        for (const auto& status : *list) {
            // A buff's statuses travel inside its record.
            if (!status || status->OwnerBuff() || !status->GetIsSave() || !status->IsStarted()) continue;
            status->Serialize(*data.add_statusdata());
        }
    }
}

// The test on the total also protects the divisions in SaveSkills from a zero divisor.
template <class Cooling>
bool CoolingRuns(const Cooling& s) {
    return s.GetCoolingTotal() > 0.0f && s.GetCoolingRemain() > 0.0f;
}

// Only skills that are cooling down are written, so a skill missing from the record was ready.
void SaveSkills(Chr::Character& role, RoleBattleData& data) {
    data.clear_skilldata();
    data.clear_passiveskilldata();
    Skill::SkillProcessor* skills = role.GetSkillProcessor();
    if (!skills) return;
    for (Skill::Skill* skill : skills->GetAllSkills()) {
        if (!skill || !skill->Template || !CoolingRuns(*skill)) continue;
        auto* record = data.add_skilldata();
        record->set_skillid(skill->Template->ID);
        // A share rather than seconds is stored: GetCoolingCurrent() of 4 out of a total of 10 is
        // written as 0.4.
        record->set_skillcdcent(skill->GetCoolingCurrent() / skill->GetCoolingTotal());
    }
    for (Skill::PassiveSkill* passive : skills->GetAllPassiveSkills()) {
        if (!passive || !passive->Template() || !CoolingRuns(*passive)) continue;
        auto* record = data.add_passiveskilldata();
        record->set_skillid(passive->Template()->ID);
        record->set_skillcdcent(passive->GetCoolingCurrent() / passive->GetCoolingTotal());
    }
}

void SaveAttributes(Chr::Character& role, RoleBattleData& data) {
    auto* record = data.mutable_attributedata();
    record->set_hpcent(Fraction(role.GetVariableValue(AttributeType::Hp), role.GetVariableValue(AttributeType::MaxHp)));
    record->set_fevercent(
        Fraction(role.GetVariableValue(AttributeType::Fever), role.GetVariableValue(AttributeType::FeverMax)));
}

// A record with a non-finite time is skipped whole, and the remaining ones are still applied. The
// index counts skipped records too, so a log line names the record's true position.
void RestoreBuffs(Chr::Character& role, const RoleBattleData& data) {
    Skill::BuffProcessor* buffs = role.GetBuffProcessor();
    if (!buffs) return;
    int index = 0;
    for (const auto& record : data.buffdata()) {
        const std::string name = "buff record " + std::to_string(index++) + " (buff " + std::to_string(record.buffid()) + ")";
        if (!Finite(record.bufftime(), "buffTime of " + name) || !Finite(record.buffcurrtime(), "buffCurrTime of " + name))
            continue;
        buffs->RestoreBuff(record.buffid(), record.bufftime(), record.buffcurrtime(), record.overlapnum(),
                           &record.buffstatusdata());
    }
}

// Three status types can be rebuilt; other types are passed over without a log line. The checks
// run from type to completeness to finite times, and one bad record does not stop the rest.
void RestoreStatuses(Chr::Character& role, const RoleBattleData& data) {
    int index = 0;
    for (const auto& d : data.statusdata()) {
        const std::string name =
            "status record " + std::to_string(index++) + " (type " + std::to_string(d.statustype()) + ")";
        const auto type = static_cast<Skill::StatusType>(d.statustype());
        if (type != Skill::StatusType::Attribute && type != Skill::StatusType::Flag && type != Skill::StatusType::Stun)
            continue;
        // This must come before the indexed reads below, since intdata(0) or floatdata(2) on a
        // shorter list would read past its end.
        if (!Skill::SavedStatusIsComplete(d)) {
            VantorEngine::Console::LogWarning(Chr::Messages::BattleRecordTooShort, name);
            continue;
        }
        if (!Finite(d.statustime(), "statusTime of " + name) || !Finite(d.statuscurrtime(), "statusCurrTime of " + name))
            continue;
        switch (type) {
            case Skill::StatusType::Attribute:
                role.AddAttributeStatus(static_cast<AttributeType>(d.intdata(0)), d.floatdata(0), d.floatdata(1),
                                        d.statustime(), d.stringdata(0), d.floatdata(2), d.statuscurrtime(), true);
                break;
            case Skill::StatusType::Flag:
                role.AddFlagStatus(static_cast<Skill::FlagType>(d.intdata(0)), d.statustime(), d.statuscurrtime(), true);
                break;
            // Only Stun reaches the default, because the filter above let through no fourth type.
            default:
                role.AddStunStatus(d.statustime(), static_cast<Skill::StunLevel>(d.intdata(0)), d.intdata(1),
                                   d.statuscurrtime(), true);
                break;
        }
    }
}

void RestoreSkills(Chr::Character& role, const RoleBattleData& data) {
    Skill::SkillProcessor* skills = role.GetSkillProcessor();
    if (!skills) return;
    for (const auto& record : data.skilldata()) {
        if (!Finite(record.skillcdcent(), "skillCDCent of skill " + std::to_string(record.skillid()))) continue;
        skills->RestoreSkillCooling(record.skillid(), record.skillcdcent());
    }
    for (const auto& record : data.passiveskilldata()) {
        if (!Finite(record.skillcdcent(), "skillCDCent of passive skill " + std::to_string(record.skillid())))
            continue;
        // The passive skill is added first, so that the cooldown on the next line has a skill to
        // apply to. Active skills get no such step.
        skills->AddPassiveSkill(record.skillid(), false, {});
        skills->RestorePassiveSkillCooling(record.skillid(), record.skillcdcent());
    }
}

// A record without attributes leaves HP and fever as they are, instead of reading the message's
// default 0 as an empty health bar. If either number is not finite, neither is applied.
void RestoreAttributes(Chr::Character& role, const RoleBattleData& data) {
    if (!data.has_attributedata()) return;
    const auto& record = data.attributedata();
    if (!Finite(record.hpcent(), "hpCent") || !Finite(record.fevercent(), "feverCent")) return;
    // Set on the ranges directly: no health relay and no death check at a restore.
    Chr::CharacterData& d = role.characterData;
    // The share is applied to the current maximum: 0.5 saved at a maximum of 1000 restores 600
    // when the maximum is now 1200.
    d.Hp->SetValue(d.Hp->Max()->Value() * record.hpcent());
    d.Fever->SetValue(d.Fever->Max()->Value() * record.fevercent());
    // SetValue changed the range directly, so the fever start is checked explicitly once the value
    // is in place.
    role.CheckFeverStart();
}

}  // namespace

// Without a role the record comes back empty rather than null, so SaveBattleData can move from it
// unchecked and still sends a message.
std::shared_ptr<RoleBattleData> RoleBattleSaveManager::TakeSnapshot() const {
    auto data = std::make_shared<RoleBattleData>();
    const std::shared_ptr<Chr::Character>& role = Chr::CharacterManager::Instance().Role();
    if (!role) return data;
    SaveBuffs(*role, *data);
    SaveStatuses(*role, *data);
    SaveSkills(*role, *data);
    SaveAttributes(*role, *data);
    return data;
}

void RoleBattleSaveManager::SaveBattleData() { SaveBattleData(NetManager::Instance()); }

void RoleBattleSaveManager::SaveBattleData(NetManager& net) {
    C2SStageSaveRoleBattleDataMessage message;
    *message.mutable_battledata() = std::move(*TakeSnapshot());
    net.SendProtoPacket(message);
}

// Keeps its own copy, so later changes to the caller's record do not reach it. A record still
// waiting to be restored is replaced.
void RoleBattleSaveManager::UpdateBattleData(const RoleBattleData& battleData) {
    _battleData = std::make_shared<RoleBattleData>(battleData);
}

// Parses into a new object and swaps it in only on success, so unreadable input leaves the
// previously stored record untouched.
bool RoleBattleSaveManager::UpdateBattleData(const std::string& serialized) {
    auto data = std::make_shared<RoleBattleData>();
    if (!VantorEngine::Network::TryParseMessage(*data, serialized.data(), serialized.size())) {
        VantorEngine::Console::LogWarning(Chr::Messages::BattleDataUnreadable);
        return false;
    }
    _battleData = std::move(data);
    return true;
}

void RoleBattleSaveManager::RestoreBattleData() {
    if (!_battleData) return;
    // Dropped first: a restore reached again from inside this one finds nothing to apply.
    std::shared_ptr<RoleBattleData> data = std::move(_battleData);
    // The record is gone by now even if there is no role, so a later call does not retry it.
    if (const std::shared_ptr<Chr::Character>& role = Chr::CharacterManager::Instance().Role()) _Restore(*role, *data);
}

void RoleBattleSaveManager::_Restore(Character::Character& role, const RoleBattleData& data) {
    RestoreBuffs(role, data);
    RestoreStatuses(role, data);
    RestoreSkills(role, data);
    // Read after the buffs and statuses, which may have changed the maxima.
    RestoreAttributes(role, data);
}

}  // namespace Client
