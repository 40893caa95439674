/*
 * Spawns a room's NPCs from static data, reserves the grid positions they take up, and forwards
 * animation, audio and interaction requests to them. Entering a room spawns the NPCs that belong
 * there at that point, and completing it adds those that wait for the room to be passed and makes
 * all live ones interactive. Items are keyed by the template id written as a string, which is why
 * the integer-based script functions convert the id before a lookup.
 */
#include "encounters/npc/NpcManager.h"

#include "../Payload.h"
#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "encounters/interaction/InteractionManager.h"
#include "presentation/audio/AudioEngine.h"
#include "skills/BuffProcessor.h"
#include "staticdata/ConfigManager.h"
#include "staticdata/DataClasses.h"

namespace Client::Npc {

namespace {

constexpr const char* kBorn = "born";
constexpr const char* kIdle = "idle";

std::shared_ptr<StaticData::NPCTemplate> NpcTemplate(int id) {
    return StaticData::TemplateManager::Instance().GetTemplate<StaticData::NPCTemplate>(id);
}

// A missing room template or a room without an NPC list gives an empty vector, so the loops over
// it simply do nothing.
std::vector<int32_t> NpcIdsOf(int roomId) {
    auto room = StaticData::TemplateManager::Instance().GetTemplate<StaticData::RoomTemplate>(roomId);
    return room && room->NpcIds ? *room->NpcIds : std::vector<int32_t>{};
}

}  // namespace

// The two room events carry different payloads: entry brings a RoomInfo, completion a plain int
// room id. A payload of another type is reported and nothing is spawned.
void NpcManager::OnEnterRoom(const std::any& data) {
    const RoomInfo* room = PayloadAs<RoomInfo>(data);
    if (!room) return WrongPayload("NpcManager.OnEnterRoom", data);
    SpawnNpcs(room->roomId, room->isPassed, false);
    AddInPlacePos(room->roomId);
}

void NpcManager::OnCompleteRoom(const std::any& data) {
    const int* roomId = PayloadAs<int>(data);
    if (!roomId) return WrongPayload("NpcManager.OnCompleteRoom", data);
    SpawnNpcs(*roomId, true, true);
    // NPCs spawned on entry to an unpassed room were not interactive, so they are switched on here
    // along with the new ones.
    for (const auto& npc : GetAllItems())
        if (!npc->IsDisposed()) npc->SetIsInteractive(true);
}

void NpcManager::SpawnNpcs(int roomId, bool passed, bool complete) {
    for (int32_t id : NpcIdsOf(roomId)) {
        auto npc = NpcTemplate(id);
        if (!npc) continue;
        // Entry and completion must not spawn the same NPC twice. On entry to an unpassed room
        // only NPCs with bornWhenRoomPass false appear, and completion then adds only those with
        // it true. On entry to a room already passed, both kinds appear at once.
        const bool spawn = complete ? npc->bornWhenRoomPass : (passed || !npc->bornWhenRoomPass);
        if (spawn) SpawnItem(id, passed, complete);
    }
}

NpcManager::ItemPtr NpcManager::SpawnItem(int id, bool isPassed, bool complete) {
    auto npc = NpcTemplate(id);
    if (!npc) return nullptr;
    ItemPtr item = _CreateItem(std::to_string(id));
    // A non-zero MonsterId makes the NPC borrow a spawned monster's model, and NpcModel is then
    // ignored; with zero, the model is loaded from that path.
    item->Init(npc->MonsterId, npc->NpcModel);
    item->SetPosition(npc->pos);
    item->SetRotation(Platform::Quaternion::identity());
    item->SetScale(Platform::Vector3(npc->scale, npc->scale, npc->scale));
    item->SetAutoSetPos(false);
    item->NpcType = static_cast<NpcItem::NpcItemType>(npc->NpcType);
    item->Face2RoleAngleLimit = npc->face2RoleAngleLimit;
    item->LeftGridCount = npc->leftGridCount;
    item->RightGridCount = npc->rightGridCount;
    item->SetIsInteractive(isPassed);
    // Sent after the pose, type, grid counts and interactive flag are set, so listeners receive a
    // fully configured item.
    EventManager::Trigger(EventType::InteractionItem_Add, std::any(Interaction::InteractionItemPtr(item)));
    if (item->IsStop()) {
        if (complete) {
            item->PlayAnimation(kBorn);
            // Kept in a separate slot from the plain request, so both survive if the model is
            // still loading, and idle follows born.
            item->PlayAnimationQueued(kIdle);
        } else {
            item->PlayAnimation(kIdle);
        }
    }
    return item;
}

void NpcManager::AddInPlacePos(int roomId) {
    auto scene = StaticData::ConfigManager::Instance().GetConfig<StaticData::SceneConfig>();
    // Without a scene config the spacing is 0, so the side cells all fall on the NPC's own
    // position.
    const float G = scene ? scene->GridLength : 0.0f;
    auto& grid = Interaction::InteractionManager::Instance();
    for (int32_t id : NpcIdsOf(roomId)) {
        auto npc = NpcTemplate(id);
        if (!npc) continue;
        grid.AddInPlacePos(npc->pos);
        // Left cells lie towards positive x and right cells towards negative x. With a grid length
        // of 2, an NPC at x 10 with two left cells and one right cell reserves 10, 12, 14 and 8.
        for (int k = 1; k <= npc->leftGridCount; ++k) grid.AddInPlacePos(npc->pos + Platform::Vector3(G * static_cast<float>(k), 0, 0));
        for (int k = 1; k <= npc->rightGridCount; ++k) grid.AddInPlacePos(npc->pos - Platform::Vector3(G * static_cast<float>(k), 0, 0));
    }
}

void NpcManager::PlayNpcAnimationByType(int type, const std::string& animationName, const std::string& ququedanimationName) {
    for (const auto& npc : GetAllItems()) {
        if (static_cast<int>(npc->NpcType) != type) continue;
        // An empty name skips that part, so a caller can send just a plain or just a queued
        // animation.
        if (!animationName.empty()) npc->PlayAnimation(animationName);
        if (!ququedanimationName.empty()) npc->PlayAnimationQueued(ququedanimationName);
    }
}

void NpcManager::OnInteraction(const std::string& id) {
    if (auto npc = GetItem(id)) npc->OnInteraction();
}

VantorEngine::Model* NpcInterface::GetModel(int id) {
    auto npc = NpcManager::Instance().GetItem(std::to_string(id));
    // The raw pointer does not keep the model alive, so callers should not hold on to it after the
    // NPC may have been destroyed.
    return npc ? npc->Model().get() : nullptr;
}

bool NpcInterface::PlayAudio(int npcId, const std::string& audio) {
    auto npc = NpcManager::Instance().GetItem(std::to_string(npcId));
    if (!npc || !npc->GameObject()) return false;
    VantorEngine::AudioEngine::PostEvent(audio, npc->GameObject());
    return true;
}

bool NpcInterface::StopAudio(int npcId) {
    auto npc = NpcManager::Instance().GetItem(std::to_string(npcId));
    if (!npc || !npc->GameObject()) return false;
    VantorEngine::AudioEngine::StopAll(npc->GameObject());
    return true;
}

void NpcInterface::AddRoleBuff(int buffID, float buffTime) {
    const auto& role = Character::CharacterManager::Instance().Role();
    if (role && role->GetBuffProcessor()) role->GetBuffProcessor()->AddBuff(buffID, role.get(), buffTime);
}

void NpcInterface::PlayNpcItemAnimation(const std::string& id, const std::string& animationName) {
    NpcManager::Instance().PlayItemAnimation(id, animationName);
}

void NpcInterface::PlayNpcItemAnimationQueued(const std::string& id, const std::string& animationName) {
    NpcManager::Instance().PlayItemAnimationQueued(id, animationName);
}

void NpcInterface::PlayNpcAnimationByType(int type, const std::string& animationName, const std::string& ququedanimationName) {
    NpcManager::Instance().PlayNpcAnimationByType(type, animationName, ququedanimationName);
}

}  // namespace Client::Npc
