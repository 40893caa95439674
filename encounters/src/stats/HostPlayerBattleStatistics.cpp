/*
 * Adds up the health the player's role loses between OnStart and OnStop, through a listener called
 * before damage is applied. The listener registered last, by whichever counter, sits in one slot
 * shared by the process; a counter also keeps its own copy. Hits count only after both Register
 * and OnStart.
 */
#include "encounters/stats/HostPlayerBattleStatistics.h"

#include <utility>
#include <vector>

#include "characters/Character.h"
#include "characters/CharacterManager.h"

namespace Client {

namespace {

using Character::CharacterUtility;
using HealthListener = HostPlayerBattleStatistics::HealthListener;

// Allocated once and not destroyed, so a counter that dies during program exit can still reach it.
HealthListener& Slot() {
    static auto* slot = new HealthListener();
    return *slot;
}

}  // namespace

// The listener holds this cell weakly instead of the object. The destructor nulls it, so a late
// call finds no owner and does nothing.
HostPlayerBattleStatistics::HostPlayerBattleStatistics()
    : _self(std::make_shared<HostPlayerBattleStatistics*>(this)) {}

HostPlayerBattleStatistics::~HostPlayerBattleStatistics() {
    *_self = nullptr;
    if (!_own) return;
    CharacterUtility::UnRegisterBeforeDamage(_own);
    // Another counter may have taken the slot since; its listener must stay.
    if (Slot() == _own) Slot() = nullptr;
}

void HostPlayerBattleStatistics::Register() {
    if (_registered) return;
    _registered = true;
    // A listener left behind when another counter took the slot would count every hit twice.
    if (_own) CharacterUtility::UnRegisterBeforeDamage(_own);
    std::weak_ptr<HostPlayerBattleStatistics*> self = _self;
    _own = HealthListener([self](CharacterUtility::CharacterPtr receiver, CharacterUtility::CharacterPtr, float delta,
                                 bool, bool, std::vector<int>) {
        const auto owner = self.lock();
        if (owner && *owner) (*owner)->_OnBeforeDamage(receiver, delta);
    });
    Slot() = _own;
    CharacterUtility::RegisterBeforeDamage(_own);
}

void HostPlayerBattleStatistics::Unregister() {
    if (!_registered) return;
    _registered = false;
    if (!Slot()) return;
    CharacterUtility::UnRegisterBeforeDamage(Slot());
    Slot() = nullptr;
}

void HostPlayerBattleStatistics::OnStart() {
    // A second start while running must not zero the sum.
    if (_started) return;
    _started = true;
    Damage = 0.0;
}

void HostPlayerBattleStatistics::OnStop() { _started = false; }

void HostPlayerBattleStatistics::OnReset() { Damage = 0.0; }

void HostPlayerBattleStatistics::_OnBeforeDamage(const CharacterUtility::CharacterPtr& receiver, float delta) {
    if (!receiver || !_started) return;
    const auto& role = Character::CharacterManager::Instance().Role();
    if (!role || role != receiver) return;
    // Losses arrive as negative deltas: -30 raises Damage from 0 to 30, and a positive delta
    // lowers it.
    Damage -= delta;
}

const HealthListener& HostPlayerBattleStatistics::RegisteredListener() { return Slot(); }

void HostPlayerBattleStatistics::ResetForTests() {
    if (Slot()) CharacterUtility::UnRegisterBeforeDamage(Slot());
    Slot() = nullptr;
}

}  // namespace Client
