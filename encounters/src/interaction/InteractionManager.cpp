/*
 * Keeps track of which grid cells along the x axis are taken, places new items on free ones and
 * reports the item at the player's cell. Added items pass through OnItemAdd, which chooses or
 * restores a cell and books it; OnItemRemove frees the cells the item has listed. Booked cells
 * live in _used, which blocks placement, and in _cells, which Tick searches, and a cell can be in
 * the first without the second. Most answers depend on the scene's cell length and come back empty
 * without it.
 */
#include "encounters/interaction/InteractionManager.h"

#include <cmath>
#include <cstdint>

#include "../Payload.h"
#include "characters/CharacterManager.h"
#include "encounters/DropLocalConfig.h"
#include "encounters/EncountersMessages.h"
#include "encounters/ItemManagers.h"
#include "encounters/stage/StageUtility.h"
#include "engine/Console.h"
#include "platform/Format.h"
#include "staticdata/ConfigManager.h"
#include "staticdata/DataClasses.h"

namespace Client::Interaction {

namespace {

namespace Msg = EncountersMessages;
constexpr const char* kTreasureBox = "treasurebox";
// An npc of this type keeps no cell booked; see OnItemAdd.
constexpr int kCommonNpc = 3;

// A float truncated toward zero into an int; nothing when it is no number or out of range.
std::optional<int> Truncated(double v) {
    // Converting a double outside the int range, or one that is not a number, is undefined, so
    // both are ruled out before the cast. -2.7 gives -2.
    if (!std::isfinite(v)) return std::nullopt;
    const double t = std::trunc(v);
    if (t < static_cast<double>(INT_MIN) || t > static_cast<double>(INT_MAX)) return std::nullopt;
    return static_cast<int>(t);
}

// What drop placement reads of DropPosConfig; zeros (logged) without the record.
struct DropPlacement {
    float treasureBoxOffsetZ = 0;
    float dropItemOffsetZ = 0;
    float treasureBoxMinDist = 0;
    float minDist2Border = 0;
};

DropPlacement DropPos() {
    auto config = StaticData::ConfigManager::Instance().GetConfig<StaticData::DropPosConfig>();
    if (!config) {
        VantorEngine::Console::LogDesinerError(Msg::kNoDropPosConfig);
        return {};
    }
    return {config->TreasureBoxOffsetZ, config->DropItemOffsetZ, config->TreasureBoxMinDist, config->MinDist2Border};
}

}  // namespace

std::optional<float> InteractionManager::_GridLength() const {
    // Held for the room, so the weakly cached record is not read again every frame.
    std::shared_ptr<const StaticData::SceneConfig> scene = _scene;
    // Covers calls made while no room holds a scene record.
    if (!scene) scene = StaticData::ConfigManager::Instance().GetConfig<StaticData::SceneConfig>();
    const float G = scene ? scene->GridLength : 0.0f;
    if (scene && std::isfinite(G) && G > 0) return G;
    // Logged once, since Tick asks for the length on every pass and would flood the log.
    if (!_reportedGrid) {
        _reportedGrid = true;
        VantorEngine::Console::LogDesinerError(Platform::Format(Msg::kBadGridLength, scene ? Platform::Format("{0}", G) : std::string("no SceneConfig")));
    }
    return std::nullopt;
}

std::optional<int> InteractionManager::GridIndexOf(const Platform::Vector3& pos) const {
    const auto G = _GridLength();
    if (!G || !std::isfinite(pos.x)) return std::nullopt;
    // Away from zero to a whole number, then truncated after the division.
    const double whole = pos.x < 0 ? std::floor(pos.x) : std::ceil(pos.x);
    // With a cell length of 2, x = 2.5 rounds to 3 and 3 / 2 truncates to cell 1; x = -2.5 mirrors
    // this to cell -1.
    return Truncated(static_cast<float>(whole) / *G);
}

// Without a cell length every index maps to the origin.
Platform::Vector3 InteractionManager::GetPos(int index) const {
    const auto G = _GridLength();
    return Platform::Vector3(static_cast<float>(index) * G.value_or(0.0f), 0, 0);
}

int InteractionManager::_RoleCell(float) const {
    return GridIndexOf(Character::CharacterManager::Instance().GetRolePostion()).value_or(0);
}

// Walks from the right border down to the left one and collects the cells it meets. With borders
// -4 and 4, no margin and a length of 2 it visits 4, 2, 0, -2, -4 and yields cells 2 to -2. The
// step drops the fraction of the length, so several stops can fall in one cell, which the set
// absorbs.
void InteractionManager::_Candidates(float G, float margin) {
    _candidates.clear();
    const auto& stage = StageUtility::Instance();
    const auto start = Truncated(static_cast<double>(stage.RightBorder - margin));
    if (!start) return;
    const double stop = static_cast<double>(stage.LeftBorder + margin);
    // A cell length below 1 would never move the walk on: it steps by one instead.
    const int64_t step = std::max<int64_t>(1, static_cast<int64_t>(G));
    for (int64_t e = *start; static_cast<double>(e) >= stop; e -= step) {
        if (auto cell = Truncated(static_cast<float>(e) / G)) _candidates.insert(*cell);
    }
}

std::optional<int> InteractionManager::GetEmptyGridInex(Platform::Vector3& pos, float minDist2Role, float minDist2Border) {
    const auto G = _GridLength();
    if (!G) return std::nullopt;
    // Held in 64 bits so that r + d and r - d cannot overflow near the ends of the int range.
    const int64_t r = _RoleCell(*G);
    _Candidates(*G, minDist2Border);
    _candidates.erase(static_cast<int>(r));
    if (minDist2Role > 0) {
        const int64_t k = Truncated(minDist2Role / *G).value_or(0);
        for (int64_t d = 1; d <= k; ++d) {
            _candidates.erase(static_cast<int>(std::min<int64_t>(r + d, INT_MAX)));
            _candidates.erase(static_cast<int>(std::max<int64_t>(r - d, INT_MIN)));
            // Ends a long loop early when the distance covers far more cells than the room has.
            if (_candidates.empty()) break;
        }
    }
    for (int cell : _used) _candidates.erase(cell);
    const auto& stage = StageUtility::Instance();
    const int64_t lo = Truncated((stage.LeftBorder + minDist2Border) / *G).value_or(0);
    const int64_t hi = Truncated((stage.RightBorder - minDist2Border) / *G).value_or(0);
    std::optional<int64_t> found;
    for (int64_t d = 1; !found && !_candidates.empty(); ++d) {
        if (r + d > hi && r - d < lo) break;
        // At equal distance the lower index wins.
        if (_candidates.count(static_cast<int>(r - d))) found = r - d;
        else if (_candidates.count(static_cast<int>(r + d))) found = r + d;
    }
    // With no candidate left, the player's own cell is taken if unused, otherwise the lowest one
    // inside the border, even if it is occupied. Hence the result is empty only when there is no
    // cell length.
    if (!found) found = _used.count(static_cast<int>(r)) == 0 ? r : lo;
    const int cell = static_cast<int>(*found);
    pos = Platform::Vector3(static_cast<float>(cell) * *G, 0, 0);
    return cell;
}

// Stricter than a placement, which can fall back to an occupied cell; on the other hand the
// player's own cell counts as free here.
bool InteractionManager::HasEmptyGrid() {
    const auto G = _GridLength();
    if (!G) return false;
    _Candidates(*G, 0);
    for (int cell : _used) _candidates.erase(cell);
    return !_candidates.empty();
}

// Books the cell without an item: placement avoids it, but ItemAt finds nothing there.
void InteractionManager::AddInPlacePos(const Platform::Vector3& pos) {
    if (auto cell = GridIndexOf(pos)) _used.insert(*cell);
}

void InteractionManager::_Use(int cell, const InteractionItemPtr& item) {
    _used.insert(cell);
    // The first item on a cell keeps it, so a later one sharing the cell is not what Tick reports.
    _cells.try_emplace(cell, item);
}

void InteractionManager::OnItemAdd(const std::any& data) {
    const auto* held = std::any_cast<InteractionItemPtr>(&data);
    if (!held || !*held) return WrongPayload("InteractionManager.OnItemAdd", data);
    const InteractionItemPtr& item = *held;
    if (std::find(_items.begin(), _items.end(), item) == _items.end()) _items.push_back(item);
    const auto type = item->GetIteractionItemType();
    const bool treasureBox = type == IteractionItemType::Drop && item->GetId() == kTreasureBox;
    std::optional<int> cell;
    if (item->AutoSetPos() && type == IteractionItemType::Drop) {
        const DropPlacement config = DropPos();
        const float z = treasureBox ? config.treasureBoxOffsetZ : config.dropItemOffsetZ;
        auto& drops = Drop::DropLocalConfig::Instance();
        int saved = 0;
        // A remembered cell is taken as it is, without checking whether something else already
        // uses it.
        if (drops.Get(item->GetId(), saved)) {
            cell = saved;
            item->SetPosition(GetPos(saved) + Platform::Vector3(0, 0, z));
        } else {
            Platform::Vector3 p;
            cell = treasureBox ? GetEmptyGridInex(p, config.treasureBoxMinDist, config.minDist2Border) : GetEmptyGridInex(p, 0, 0);
            if (cell) {
                item->SetPosition(p + Platform::Vector3(0, 0, z));
                // Recorded so that the next time this room is entered as passed, the drop returns
                // to the same cell.
                drops.Add(item->GetId(), *cell);
            }
        }
    } else if (item->AutoSetPos()) {
        Platform::Vector3 p;
        cell = GetEmptyGridInex(p, 0, 0);
        if (cell) item->SetPosition(p);
    } else {
        cell = GridIndexOf(item->GetPosition());
    }
    if (!cell) return;  // no cell length to place by
    const int c = *cell;
    item->GridIndices().insert(c);
    _Use(c, item);
    if (type == IteractionItemType::Npc) {
        auto* npc = dynamic_cast<Npc::NpcItem*>(item.get());
        // Such an npc stays in _items, but its cell is left open for placement and is not reported
        // to the player.
        if (npc && static_cast<int>(npc->NpcType) == kCommonNpc) {
            _used.erase(c);
            _cells.erase(c);
        } else if (npc) {
            // Takes a 64-bit index so that neighbours beyond the int range are skipped instead of
            // wrapping round.
            auto take = [&](int64_t at) {
                if (at < INT_MIN || at > INT_MAX) return;
                item->GridIndices().insert(static_cast<int>(at));
                _Use(static_cast<int>(at), item);
            };
            // For c = 5 with LeftGridCount 2 and RightGridCount 1, cells 6, 7 and 4 are added.
            for (int k = 1; k <= npc->LeftGridCount; ++k) take(int64_t{c} + k);
            for (int k = 1; k <= npc->RightGridCount; ++k) take(int64_t{c} - k);
        }
    }
    // The neighbouring cell is booked only in _used: nothing is placed there, yet the box is
    // reported only from its own cell. The comparison keeps c - 1 from overflowing.
    if (treasureBox && c > INT_MIN) {
        _used.insert(c - 1);
        item->GridIndices().insert(c - 1);
    }
}

void InteractionManager::OnItemRemove(const std::any& data) {
    const auto* held = std::any_cast<InteractionItemPtr>(&data);
    if (!held || !*held) return WrongPayload("InteractionManager.OnItemRemove", data);
    const InteractionItemPtr& item = *held;
    std::erase(_items, item);
    // GridIndices lists every cell booked for the item, including the extra ones, so whatever
    // books a cell must add it there too.
    for (int cell : item->GridIndices()) {
        _used.erase(cell);
        _cells.erase(cell);
    }
    // The saved cell is forgotten with the drop, so it will not be restored later.
    if (item->GetIteractionItemType() == IteractionItemType::Drop) Drop::DropLocalConfig::Instance().Remove(item->GetId());
}

void InteractionManager::OnEnterRoom(const std::any&) {
    _active = true;
    _scene = StaticData::ConfigManager::Instance().GetConfig<StaticData::SceneConfig>();
}

// Type 0 with an empty id reports that no item is at hand, which takes back the last item reported
// by Tick.
void InteractionManager::OnExitRoom(const std::any&) {
    _active = false;
    _Clear();
    RefreshState(0, "");
}

InteractionItemPtr InteractionManager::ItemAt(int cell) const {
    auto it = _cells.find(cell);
    return it == _cells.end() ? nullptr : it->second;
}

void InteractionManager::Tick(float) {
    if (!_active) return;
    const auto G = _GridLength();
    InteractionItemPtr item = G ? ItemAt(_RoleCell(*G)) : nullptr;
    // A drop still in flight is not interactive, so it counts as no item until it lands.
    if (item && !item->IsDisposed() && item->IsInteractive()) {
        RefreshState(static_cast<int>(item->GetIteractionItemType()), item->GetId());
    } else {
        RefreshState(0, "");
    }
}

void InteractionManager::RefreshState(int type, const std::string& id) { _refresh.Call(type, id); }

// Letting go of the scene record makes the next _GridLength read the configuration afresh.
void InteractionManager::_Clear() {
    _scene.reset();
    _items.clear();
    _used.clear();
    _cells.clear();
}

void InteractionManager::Release() {
    _events.Unsubscribe();
    _Clear();
}

void InteractionManager::ResetForTests() {
    _events.Unsubscribe();
    _Clear();
    _candidates.clear();
    _active = false;
    _reportedGrid = false;
    _refresh.Forget();
}

// Types other than Npc are ignored.
void InteractionInterface::OnInteraction(int type, const std::string& id) {
    if (type == static_cast<int>(IteractionItemType::Npc)) Npc::NpcManager::Instance().OnInteraction(id);
}

}  // namespace Client::Interaction
