/*
 * Feeds the HUD indicators from the drop, transfer and NPC managers. InstallRoomHudSources gives
 * the HUD one shared adapter, and the HUD then pulls its lists through that interface. Nothing is
 * cached here: each call reads the managers' items as they stand and copies the needed values into
 * view records.
 */
#include "encounters/interaction/RoomHudSources.h"

#include <memory>

#include "encounters/ItemManagers.h"
#include "presentation/hud/HudSources.h"

namespace Client::Interaction {

namespace {

// The indicators' view of the room's items.
class RoomHudSources final : public Hud::IHudSources {
public:
    int RewardCount() override { return DropManager::Instance().RewardCount; }
    void Drops(std::vector<Hud::DropView>& out) override {
        // The caller's vector is emptied but keeps its capacity, so passing the same one again can
        // avoid a new allocation.
        out.clear();
        for (const auto& drop : DropManager::Instance().GetAllItems()) {
            // Disposed items can still be in the manager's list, so the result may be shorter than
            // GetAllItems.
            if (drop->IsDisposed()) continue;
            Hud::DropView view;
            view.interactive = drop->IsInteractive();
            view.position = drop->GetPosition();
            view.treasureBox = drop->IsTreasureBox();
            out.push_back(view);
        }
    }
    void Exits(std::vector<Hud::ExitView>& out) override {
        out.clear();
        for (const auto& exit : TransferManager::Instance().GetAllItems()) {
            if (exit->IsDisposed()) continue;
            Hud::ExitView view;
            view.interactive = exit->IsInteractive();
            view.position = exit->GetPosition();
            view.direction = exit->Direction();
            view.passed = exit->Passed;
            out.push_back(view);
        }
    }
    void Npcs(std::vector<Hud::NpcView>& out) override {
        out.clear();
        for (const auto& npc : Npc::NpcManager::Instance().GetAllItems()) {
            if (npc->IsDisposed()) continue;
            Hud::NpcView view;
            view.interactive = npc->IsInteractive();
            view.position = npc->GetPosition();
            view.npcType = static_cast<int>(npc->NpcType);
            out.push_back(view);
        }
    }
};

}  // namespace

void InstallRoomHudSources() { Hud::SetSources(std::make_shared<RoomHudSources>()); }

}  // namespace Client::Interaction
