/*
 * Keeps a character's statuses in one list per type, where the newest, at the back, is the active
 * one and the others wait. Adding or removing a status hands activity over and runs the status
 * hooks, which may call back into this processor. Expired statuses are removed and returned to the
 * pool. Flags are counted separately, raised and lowered by the flag statuses.
 */
#include "skills/StatusProcessor.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <vector>

#include "characters/Character.h"
#include "engine/RecyclableManager.h"
#include "platform/Prefetch.h"

namespace Client::Skill {

namespace {

int Index(StatusType t) { return static_cast<int>(t); }

}  // namespace

bool StatusProcessor::AddStatus(const std::shared_ptr<Status>& status, float statusTime, float statusCurrTime) {
    if (!status || !OwnerCharacter || !OwnerCharacter->IsActive()) return false;
    // Zero is refused, but a negative time passes, such as the -1 that GetTotalTime gives for a
    // timer without a positive finite length.
    if (std::fabs(statusTime) <= std::numeric_limits<float>::denorm_min()) return false;
    const int type = Index(status->GetStatusType());
    if (type < 0 || type > 2) return false;
    status->SetStatusTime(statusTime, statusCurrTime);
    auto& list = statuses[static_cast<size_t>(type)];
    if (!list) list.emplace();
    // The old top learns its successor, so a stun covered by another does not end the character's
    // stun.
    if (!list->empty() && list->back()->IsActive()) list->back()->Deactive(status.get());
    // The owner must be set before Start, whose hooks act on the character through it.
    status->SetOwner(this);
    list->push_back(status);
    status->Start();
    status->Active(true);
    return true;
}

bool StatusProcessor::RemoveStatus(Status* status) {
    if (!status) return false;
    const int type = Index(status->GetStatusType());
    if (type < 0 || type > 2 || !statuses[static_cast<size_t>(type)]) return false;
    StatusList& list = *statuses[static_cast<size_t>(type)];
    auto it = std::find_if(list.begin(), list.end(), [status](const auto& s) { return s.get() == status; });
    if (it == list.end()) return false;
    // Held until its hooks have run.
    std::shared_ptr<Status> keep = *it;
    list.erase(it);
    // Read after the erase, so it is the status that takes over. With A below an active B,
    // removing B passes A and then reactivates A; removing A merely finishes it.
    Status* next = list.empty() ? nullptr : list.back().get();
    if (keep->IsActive()) keep->Deactive(next);
    if (keep->IsStarted()) keep->Finish();
    // The list is read again because the hooks above may have changed it.
    if (!list.empty() && !list.back()->IsActive()) list.back()->Active(false);
    return true;
}

bool StatusProcessor::RemoveStatus(const std::shared_ptr<Status>& status) { return RemoveStatus(status.get()); }

// Asks each status at most once per pass, which matters because Tick's question also advances the
// timer. With A, B, C and B ending, A has been asked, C is copied, B is removed and then C is
// asked. Statuses that hooks add to this list afterwards wait for the next pass.
void StatusProcessor::_RemoveAndRecycleWhere(bool (*ended)(Status&, float), float deltaTime) {
    for (auto& slot : statuses) {
        if (!slot) continue;
        // In place until one ends: asking touches no list, so up to there the list is the walk.
        for (auto it = slot->begin(); it != slot->end(); ++it) {
            if (!ended(**it, deltaTime)) continue;
            // Its hooks may add or remove statuses of this processor: the rest goes over a copy.
            std::vector<std::shared_ptr<Status>> rest(std::next(it), slot->end());
            _RemoveAndRecycle(*it);
            for (const auto& status : rest) {
                if (ended(*status, deltaTime)) _RemoveAndRecycle(status);
            }
            // The removal invalidated the iterator, and the copy has covered the remainder.
            break;
        }
    }
}

// Taken by value because the argument may be the list's own element, which the removal erases. A
// status already removed by a hook is not found, so it is not recycled twice.
void StatusProcessor::_RemoveAndRecycle(std::shared_ptr<Status> status) {
    if (RemoveStatus(status.get())) VantorEngine::RecyclableManager::Instance().Recycle(status);
}

void StatusProcessor::Prefetch(int stage) const {
    for (const auto& slot : statuses)
        if (slot) Platform::PrefetchFirst(*slot, stage);
}

void StatusProcessor::Tick(float deltaTime) {
    _RemoveAndRecycleWhere([](Status& s, float dt) { return s.StatusTimer().Increase(dt); }, deltaTime);
}

void StatusProcessor::RemoveAllStatus() {
    // Going from oldest to newest, waiting statuses leave before the active one, so none is
    // activated just to be removed.
    _RemoveAndRecycleWhere([](Status&, float) { return true; }, 0.0f);
}

void StatusProcessor::OnDead(bool isPlayer) {
    // A player can be revived and keeps its statuses.
    if (!isPlayer) RemoveAllStatus();
}

bool StatusProcessor::GetStatusFlag(FlagType type) const {
    const int t = static_cast<int>(type);
    return t >= 0 && t < FlagCount && _statusFlags[static_cast<size_t>(t)] > 0;
}

int StatusProcessor::GetStatusFlagNum(FlagType type) const {
    const int t = static_cast<int>(type);
    return t >= 0 && t < FlagCount ? _statusFlags[static_cast<size_t>(t)] : 0;
}

void StatusProcessor::SetStatusFlag(FlagType type, bool enable) {
    const int t = static_cast<int>(type);
    if (t < 0 || t >= FlagCount) return;
    // Not clamped: a counter may go below 0, as the callers' pairing decides.
    const int old = _statusFlags[static_cast<size_t>(t)];
    const int now = enable ? old + 1 : old - 1;
    _statusFlags[static_cast<size_t>(t)] = now;
    if (OnStatusFlagNumChanged) OnStatusFlagNumChanged(type, old, now);
    // Fires only when the count leaves or reaches 0. Two statuses raising one flag give 0, 1, 2:
    // the number callback runs twice, this one once.
    if ((old == 0) != (now == 0) && OnStatusFlagChanged) OnStatusFlagChanged(type, now != 0);
}

std::shared_ptr<FlagStatus> StatusProcessor::GetLastStatusByFlag(FlagType flag) const {
    const auto& list = statuses[Index(StatusType::Flag)];
    if (!list) return nullptr;
    // Searches from the back, so the newest match wins. The static cast relies on AddStatus filing
    // statuses by their type.
    for (auto it = list->rbegin(); it != list->rend(); ++it) {
        auto f = std::static_pointer_cast<FlagStatus>(*it);
        if (f->Flag == flag) return f;
    }
    return nullptr;
}

// Drops everything silently: no Deactive or Finish hook runs, nothing goes back to the pool, and
// the flag callbacks are not called.
void StatusProcessor::Reset() {
    for (auto& list : statuses) {
        if (list) list->clear();
    }
    _statusFlags.fill(0);
}

}  // namespace Client::Skill
