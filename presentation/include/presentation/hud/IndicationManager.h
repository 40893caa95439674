#pragma once
// While the player is in a room, tells the scripts' HUD what lies outside the camera's view:
// exits by corner, and one thing per side (a monster before a treasure box before an exit
// before a special NPC). It draws nothing itself.
#include <any>
#include <vector>

#include "app/EventSubscriptions.h"
#include "app/lua/ScriptCall.h"
#include "engine/Singleton.h"
#include "platform/Math.h"
#include "presentation/hud/HudSources.h"

namespace Client::Indication {

enum class IndirectionType : int {
    None = 0,
    Monster = 1,
    TreasureBox = 2,
    Stop = 3,
    LeftTransfer = 4,
    RightTransfer = 5,
    Wish = 6,
    RandomBusiness = 7,
};

class IndicationManager : public VantorEngine::Singleton<IndicationManager> {
public:
    static constexpr float DIFF = 0.001f;

    void Init();
    void Release() { events_.Unsubscribe(); }
    void Tick(float deltaTime);
    void OnEnterRoom(const std::any& data);
    void OnExitRoom(const std::any& data);

    // Only x counts; a distance equal to the view offset is still in view.
    bool OutOfView(const Platform::Vector3& pos) const;
    bool IsLeftOfMainCamera(const Platform::Vector3& pos) const;
    bool IsRightOfMainCamera(const Platform::Vector3& pos) const { return !IsLeftOfMainCamera(pos); }

    bool Active() const { return _active; }
    float ViewOffset() const { return _viewOffset; }
    // Unsubscribed, inactive, the script function forgotten.
    void ResetForTests();

private:
    friend class VantorEngine::Singleton<IndicationManager>;
    IndicationManager();

    struct Report {
        bool leftTop = false, leftBottom = false, rightTop = false, rightBottom = false;
        IndirectionType left = IndirectionType::None, right = IndirectionType::None;
        bool BothSet() const { return left != IndirectionType::None && right != IndirectionType::None; }
    };
    void _TickTransfer(Report& report);
    void _TickOthers(Report& report);
    // Writes the kind on the pos's side while that side is still empty.
    void Mark(Report& report, const Platform::Vector3& pos, IndirectionType kind) const;
    void Refresh(const Report& report);
    float CameraX() const;

    bool _active = false;
    float _viewOffset = DIFF;
    ScriptCall _refresh;
    // Kept between frames so a frame allocates nothing.
    std::vector<Hud::DropView> _drops;
    std::vector<Hud::ExitView> _exits;
    std::vector<Hud::NpcView> _npcs;
    EventSubscriptions<IndicationManager> events_{this,
        {{EventType::Enter_Room, &IndicationManager::OnEnterRoom},
         {EventType::Exit_Room, &IndicationManager::OnExitRoom}}};
};

}  // namespace Client::Indication
