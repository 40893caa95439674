/*
 * Tells a script, on each tick inside a room, which sides of the view have something of interest
 * beyond the edge. A fresh report is filled in two passes: exits first set the corner flags, then
 * monsters, treasure boxes, side exits and some NPCs compete for one slot per side. The exit list
 * read in the first pass is used again in the second, so their order matters. Entering and leaving
 * a room switch the work on and off.
 */
#include "presentation/hud/IndicationManager.h"

#include <cmath>

#include "app/lua/ScriptNames.h"
#include "characters/MonsterManager.h"
#include "presentation/camera/AdvancedCamera.h"
#include "presentation/camera/CameraManager.h"
#include "staticdata/ConfigManager.h"
#include "staticdata/DataClasses.h"

namespace Client::Indication {

namespace {

constexpr int kTop = 1, kRight = 2, kBottom = 3, kLeft = 4;
constexpr int kNpcTransfer = 2, kNpcWish = 4, kNpcRandomBusiness = 5;

bool NeverShown(const Character::Monster& m) {
    return m.IsDead() || m.CampType() != Skill::CampType::Monster || m.IsTrap() || m.IsBreakable() || m.IsNpc();
}

}  // namespace

IndicationManager::IndicationManager() : _refresh(ScriptNames::IndicationManager, ScriptNames::Refresh) {}

void IndicationManager::Init() {
    auto config = StaticData::ConfigManager::Instance().GetConfig<StaticData::SceneConfig>();
    // Without a scene configuration the offset is DIFF alone.
    _viewOffset = (config ? config->ViewOffset : 0.0f) + DIFF;
    events_.Subscribe();
}

void IndicationManager::ResetForTests() {
    events_.Unsubscribe();
    _active = false;
    _viewOffset = DIFF;
    _refresh.Forget();
}

void IndicationManager::OnEnterRoom(const std::any&) { _active = true; }

void IndicationManager::OnExitRoom(const std::any&) {
    _active = false;
    // Ticks stop reporting from here, so this last call clears what the script was told before.
    _refresh.Call(false, false, false, false, 0, 0);
}

float IndicationManager::CameraX() const {
    const auto& rig = VantorEngine::CameraManager::Instance().MainCamera;
    return rig ? rig->GetPosition().x : 0.0f;
}

// Only x counts, and the edge itself is still in view: with the camera at 5 and an offset of 10, x
// 15 is inside and 15.5 is outside.
bool IndicationManager::OutOfView(const Platform::Vector3& pos) const {
    return std::fabs(pos.x - CameraX()) > _viewOffset;
}

bool IndicationManager::IsLeftOfMainCamera(const Platform::Vector3& pos) const { return CameraX() < pos.x; }

void IndicationManager::Tick(float) {
    if (!_active) return;
    Report report;
    _TickTransfer(report);
    _TickOthers(report);
    Refresh(report);
}

void IndicationManager::_TickTransfer(Report& report) {
    Hud::Sources().Exits(_exits);
    for (const auto& exit : _exits) {
        if (!exit.interactive || exit.passed || !OutOfView(exit.position)) continue;
        // An exit facing any other way sets no corner flag here; _TickOthers looks at those.
        const bool top = exit.direction == kTop, bottom = exit.direction == kBottom;
        if (IsLeftOfMainCamera(exit.position)) {
            report.leftTop = report.leftTop || top;
            report.leftBottom = report.leftBottom || bottom;
        } else {
            report.rightTop = report.rightTop || top;
            report.rightBottom = report.rightBottom || bottom;
        }
    }
}

// The first kind to reach a side keeps it, so the order of the passes in _TickOthers is the order
// of priority, monsters first.
void IndicationManager::Mark(Report& report, const Platform::Vector3& pos, IndirectionType kind) const {
    IndirectionType& side = IsLeftOfMainCamera(pos) ? report.left : report.right;
    if (side == IndirectionType::None) side = kind;
}

void IndicationManager::_TickOthers(Report& report) {
    for (const auto& monster : Character::MonsterManager::Instance().GetAllMonster()) {
        if (!monster || NeverShown(*monster)) continue;
        const Platform::Vector3 pos = monster->GetActorPosition();
        if (OutOfView(pos)) Mark(report, pos, IndirectionType::Monster);
    }

    Hud::IHudSources& sources = Hud::Sources();

    // Once both sides are taken nothing further can change the report, so the remaining lists are
    // not even fetched.
    if (!report.BothSet() && sources.RewardCount() >= 1) {
        sources.Drops(_drops);
        for (const auto& drop : _drops) {
            if (report.BothSet()) break;
            if (drop.interactive && drop.treasureBox && OutOfView(drop.position))
                Mark(report, drop.position, IndirectionType::TreasureBox);
        }
    }

    if (!report.BothSet()) {
        // Already filled by the corner pass this frame.
        for (const auto& exit : _exits) {
            if (report.BothSet()) break;
            if (!exit.interactive || exit.passed || !OutOfView(exit.position)) continue;
            const bool left = IsLeftOfMainCamera(exit.position);
            // The exit's own direction must agree with the side it lies on; a left exit found on
            // the other side is not reported.
            if (left && exit.direction == kLeft && report.left == IndirectionType::None)
                report.left = IndirectionType::LeftTransfer;
            else if (!left && exit.direction == kRight && report.right == IndirectionType::None)
                report.right = IndirectionType::RightTransfer;
        }
    }

    if (!report.BothSet()) {
        sources.Npcs(_npcs);
        for (const auto& npc : _npcs) {
            if (report.BothSet()) break;
            if (!npc.interactive || !OutOfView(npc.position)) continue;
            // Other NPC types are passed over and leave the slot free.
            if (npc.npcType == kNpcTransfer) Mark(report, npc.position, IndirectionType::Stop);
            else if (npc.npcType == kNpcWish) Mark(report, npc.position, IndirectionType::Wish);
            else if (npc.npcType == kNpcRandomBusiness) Mark(report, npc.position, IndirectionType::RandomBusiness);
        }
    }
}

void IndicationManager::Refresh(const Report& report) {
    _refresh.Call(report.leftTop, report.leftBottom, report.rightTop, report.rightBottom, static_cast<int>(report.left),
                  static_cast<int>(report.right));
}

}  // namespace Client::Indication
