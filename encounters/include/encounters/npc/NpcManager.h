#pragma once
// The room's NPCs from static data: spawned on room entry (all of a passed room, else those not
// waiting for its completion), the late ones at completion, all destroyed at room exit; their
// places are kept free of drops.
#include <any>
#include <string>

#include "app/EventSubscriptions.h"
#include "encounters/interaction/ItemManager.h"
#include "encounters/npc/NpcItem.h"
#include "engine/Singleton.h"

namespace Client::Npc {

class NpcManager : public ItemManager<NpcItem>, public VantorEngine::Singleton<NpcManager> {
public:
    void Init() { _events.Subscribe(); }
    void Release() { _events.Unsubscribe(); }

    void OnEnterRoom(const std::any& room);
    void OnCompleteRoom(const std::any& room);
    void OnExitRoom(const std::any& = {}) { DestroyAllItems(); }

    void SpawnNpcs(int roomId, bool passed, bool complete);
    ItemPtr SpawnItem(int id, bool isPassed, bool complete);
    void AddInPlacePos(int roomId);
    void PlayNpcAnimationByType(int type, const std::string& animationName, const std::string& ququedanimationName);
    void OnInteraction(const std::string& id);

private:
    friend class VantorEngine::Singleton<NpcManager>;
    NpcManager() = default;

    EventSubscriptions<NpcManager> _events{this,
                                           {{EventType::Enter_Room, &NpcManager::OnEnterRoom},
                                            {EventType::Complete_Room, &NpcManager::OnCompleteRoom},
                                            {EventType::Exit_Room, &NpcManager::OnExitRoom}}};
};

// The scripts' entry points to the NPCs.
class NpcInterface {
public:
    static VantorEngine::Model* GetModel(int id);
    static bool PlayAudio(int npcId, const std::string& audio);
    static bool StopAudio(int npcId);
    static void AddRoleBuff(int buffID, float buffTime);
    static void PlayNpcItemAnimation(const std::string& id, const std::string& animationName);
    static void PlayNpcItemAnimationQueued(const std::string& id, const std::string& animationName);
    static void PlayNpcAnimationByType(int type, const std::string& animationName, const std::string& ququedanimationName);
};

}  // namespace Client::Npc
