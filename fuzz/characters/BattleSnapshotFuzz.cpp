// Bytes as the body of the server's battle snapshot message (20111), through its handler and
// restored onto a role. Beyond not crashing: the role's hit points and fever stay numbers
// inside their ranges, the snapshot is gone after the restore, and a second restore changes
// nothing. Without static data the buffs and skills it names are not found; the statuses and
// attributes, read by index from the records, are the reader under test.
#include <cmath>
#include <cstdint>
#include <memory>

#include "FuzzCheck.h"
#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "characters/CombatReset.h"
#include "characters/RoleBattleSaveManager.h"
#include "network/handlers/PacketHandlers.h"
#include "network/messages/MessageCodec.h"
#include "platform/EngineConsole.h"
#include "protocol/battle.pb.h"
#include "staticdata/DataClasses.h"

namespace {

using Client::Character::Character;
using Client::Character::CharacterManager;

std::shared_ptr<Character> FreshRole() {
    static const auto data = [] {
        auto t = std::make_shared<StaticData::CharacterDataTemplate>();
        t->ID = 1;
        t->name = "fuzz";
        return t;
    }();
    auto role = CharacterManager::Instance().Spawn();
    role->Reset(data, Client::Skill::CampType::Self, Client::Skill::CharacterType::Player);
    role->characterData.Hp->Redefine(0, 0, 1, 1000, 0, 1, 500);
    role->characterData.Fever->Redefine(0, 0, 1, 100, 0, 1, 0);
    CharacterManager::Instance().SetRole(role);
    return role;
}

// A number inside its range (the maxima themselves may grow without bound through statuses).
bool Inside(float v, float lo, float hi) { return !std::isnan(v) && v >= lo && v <= hi; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Platform::EngineConsole::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Client::CombatReset();
    std::shared_ptr<Character> role = FreshRole();
    S2CStageUpdateRoleBattleDataMessage message;
    if (!VantorEngine::Network::TryParseMessage(message, data, size)) return 0;
    auto& saver = Client::RoleBattleSaveManager::Instance();
    Fuzz::Check(Client::S2CStageUpdateRoleBattleDataMessage_Handler().Execute(&message) == 0,
                "the handler refused its own class");
    saver.RestoreBattleData();
    Fuzz::Check(saver.PendingBattleData() == nullptr, "the snapshot outlived its restore");
    const auto& d = role->characterData;
    const float maxHp = d.Hp->Max()->Value(), maxFever = d.Fever->Max()->Value();
    Fuzz::Check(Inside(d.Hp->Value(), d.Hp->Min()->Value(), maxHp), "hit points left their range");
    Fuzz::Check(Inside(d.Fever->Value(), d.Fever->Min()->Value(), maxFever), "fever left its range");
    const float hp = d.Hp->Value();
    saver.RestoreBattleData();
    Fuzz::Check(d.Hp->Value() == hp, "a second restore changed the role");
    Client::CombatReset();
    return 0;
}
