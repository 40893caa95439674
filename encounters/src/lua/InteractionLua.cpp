/*
 * Registers the script entry points for room interactions, NPCs, transfers, drops and commodities.
 * Each group gets its own module holding one static library, so scripts call functions by module
 * and library name without creating an object. RegisterEncountersLua calls this last, with no
 * module of its own still open.
 */
#include "InteractionLua.h"

#include "encounters/commodity/CommodityInterface.h"
#include "encounters/drop/DropInterface.h"
#include "encounters/interaction/InteractionManager.h"
#include "encounters/npc/NpcManager.h"
#include "encounters/transfer/TransferInterface.h"

namespace Client {

void RegisterInteractionLua(Platform::Lua::Registrar& r) {
    using Interaction::InteractionInterface;
    // Each BeginModule needs its EndModule before the next group starts; without it, Npc would be
    // registered inside Interaction.
    r.BeginModule("Interaction");
    r.StaticLib("InteractionInterface")
        .Function("AddInPlacePos", &InteractionInterface::AddInPlacePos)
        .Function("OnInteraction", &InteractionInterface::OnInteraction)
        .End();
    r.EndModule();
    using Npc::NpcInterface;
    r.BeginModule("Npc");
    // The id types differ within this library. GetModel and PlayAudio take an integer and turn it
    // into the item key themselves, while PlayNpcItemAnimation takes the key as a string, so NPC
    // 12 is 12 for the first two and "12" for the last.
    r.StaticLib("NpcInterface")
        .Function("GetModel", &NpcInterface::GetModel)
        .Function("PlayAudio", &NpcInterface::PlayAudio)
        .Function("StopAudio", &NpcInterface::StopAudio)
        .Function("AddRoleBuff", &NpcInterface::AddRoleBuff)
        .Function("PlayNpcItemAnimation", &NpcInterface::PlayNpcItemAnimation)
        .Function("PlayNpcItemAnimationQueued", &NpcInterface::PlayNpcItemAnimationQueued)
        .Function("PlayNpcAnimationByType", &NpcInterface::PlayNpcAnimationByType)
        .End();
    r.EndModule();
    using Transfer::TransferInterface;
    r.BeginModule("Transfer");
    // Spawning and destroying are separate calls here, and an item can be removed alone or with
    // all the others.
    r.StaticLib("TransferInterface")
        .Function("SpawnTransferItem", &TransferInterface::SpawnTransferItem)
        .Function("DestroyStationItem", &TransferInterface::DestroyStationItem)
        .Function("PlayStationItemAnimation", &TransferInterface::PlayStationItemAnimation)
        .Function("DestroyAllTransferItems", &TransferInterface::DestroyAllTransferItems)
        .End();
    r.EndModule();
    using Drop::DropInterface;
    r.BeginModule("Drop");
    // The registrar takes one function per name here, so each spawn variant has a name of its own
    // instead of sharing an overloaded one.
    r.StaticLib("DropInterface")
        .Function("SpawnFlyDropItemIcon", &DropInterface::SpawnFlyDropItemIcon)
        .Function("SpawnFlyDropCardItemIcon", &DropInterface::SpawnFlyDropCardItemIcon)
        .Function("SpawnDropItemIcon", &DropInterface::SpawnDropItemIcon)
        .Function("SpawnDropCardItemIcon", &DropInterface::SpawnDropCardItemIcon)
        .Function("SpawnDropItem", &DropInterface::SpawnDropItem)
        .Function("SpawnDropItemAtPos", &DropInterface::SpawnDropItemAtPos)
        .Function("DestroyDropItem", &DropInterface::DestroyDropItem)
        .Function("DestroyAllDropItems", &DropInterface::DestroyAllDropItems)
        .Function("PlayDropItemAnimation", &DropInterface::PlayDropItemAnimation)
        .Function("PlayDropItemAnimationQueued", &DropInterface::PlayDropItemAnimationQueued)
        .Function("OnLoginFinish", &DropInterface::OnLoginFinish)
        .Function("SetRewardCount", &DropInterface::SetRewardCount)
        .Function("HasEmptyGrid", &DropInterface::HasEmptyGrid)
        .End();
    r.EndModule();
    using Commodity::CommodityInterface;
    r.BeginModule("Commodity");
    // Scripts must use the names exactly as spelled here, CosumeHp included; changing that string
    // means changing the scripts that call it.
    r.StaticLib("CommodityInterface")
        .Function("SpawnCommodityItem", &CommodityInterface::SpawnCommodityItem)
        .Function("SpawnCommodityItemIcon", &CommodityInterface::SpawnCommodityItemIcon)
        .Function("SpawnCommodityCardItemIcon", &CommodityInterface::SpawnCommodityCardItemIcon)
        .Function("DestroyCommodityItem", &CommodityInterface::DestroyCommodityItem)
        .Function("DestroyAllCommodityItems", &CommodityInterface::DestroyAllCommodityItems)
        .Function("PlayCommodityItemAnimation", &CommodityInterface::PlayCommodityItemAnimation)
        .Function("CosumeHp", &CommodityInterface::CosumeHp)
        .End();
    r.EndModule();
}

}  // namespace Client
