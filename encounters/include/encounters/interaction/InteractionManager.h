#pragma once
// The room's grid of cells along x, shared by every in-room item: automatic placement near the
// role, cells reserved for wide items and named places, and each frame's report to the scripts
// of the item standing in the role's cell.
#include <any>
#include <climits>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/EventSubscriptions.h"
#include "app/lua/ScriptCall.h"
#include "app/lua/ScriptNames.h"
#include "encounters/interaction/IIteractionItem.h"
#include "engine/Singleton.h"
#include "platform/Math.h"

namespace StaticData {
struct SceneConfig;
}

namespace Client::Interaction {

class InteractionManager : public VantorEngine::Singleton<InteractionManager> {
public:
    void Init() { _events.Subscribe(); }
    void Release();

    void OnEnterRoom(const std::any& room);
    void OnExitRoom(const std::any& = {});
    void OnItemAdd(const std::any& item);
    void OnItemRemove(const std::any& item);

    // Keeps the cell of `pos` free of drops without an item in it.
    void AddInPlacePos(const Platform::Vector3& pos);
    // The cell of a position; nothing for a position or a cell length no cell can be made of.
    std::optional<int> GridIndexOf(const Platform::Vector3& pos) const;
    // The cell, INT_MIN for no cell.
    int GetGridIndex(const Platform::Vector3& pos) const { return GridIndexOf(pos).value_or(INT_MIN); }
    Platform::Vector3 GetPos(int index) const;
    // A free cell near the role and its position; nothing while there is no valid cell length.
    std::optional<int> GetEmptyGridInex(Platform::Vector3& pos, float minDist2Role, float minDist2Border);
    bool HasEmptyGrid();

    void Tick(float deltaTime);
    void RefreshState(int type, const std::string& id);

    bool Active() const { return _active; }
    const std::vector<InteractionItemPtr>& Items() const { return _items; }
    bool IsUsed(int cell) const { return _used.count(cell) != 0; }
    // The item reported for the cell, or null.
    InteractionItemPtr ItemAt(int cell) const;
    void ResetForTests();

private:
    friend class VantorEngine::Singleton<InteractionManager>;
    InteractionManager() = default;

    // The grid's cell length, or nothing (logged once) when it cannot make cells.
    std::optional<float> _GridLength() const;
    int _RoleCell(float G) const;
    void _Candidates(float G, float margin);
    void _Use(int cell, const InteractionItemPtr& item);
    void _Clear();

    std::shared_ptr<const StaticData::SceneConfig> _scene;
    std::unordered_map<int, InteractionItemPtr> _cells;
    std::vector<InteractionItemPtr> _items;
    std::unordered_set<int> _used;
    std::unordered_set<int> _candidates;
    bool _active = false;
    ScriptCall _refresh{ScriptNames::InteractionManager, ScriptNames::RefreshState};
    mutable bool _reportedGrid = false;
    EventSubscriptions<InteractionManager> _events{this,
                                                   {{EventType::InteractionItem_Add, &InteractionManager::OnItemAdd},
                                                    {EventType::InteractionItem_Remove, &InteractionManager::OnItemRemove},
                                                    {EventType::Enter_Room, &InteractionManager::OnEnterRoom},
                                                    {EventType::Exit_Room, &InteractionManager::OnExitRoom}}};
};

// The scripts' entry points to the grid.
class InteractionInterface {
public:
    static void AddInPlacePos(const Platform::Vector3& pos) { InteractionManager::Instance().AddInPlacePos(pos); }
    static void OnInteraction(int type, const std::string& id);
};

}  // namespace Client::Interaction
