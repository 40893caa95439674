#pragma once
// The scripts' counter of the damage the host player's role takes in a fight, fed by the
// characters' before-damage notification.
#include <memory>

#include "characters/CharacterUtility.h"

namespace Client {

// The game's battle counters, in their slot order.
class IBattleStatistics {
public:
    virtual ~IBattleStatistics() = default;
    virtual void OnStart() = 0;
    virtual void OnStop() = 0;
    virtual void OnReset() = 0;
};

class HostPlayerBattleStatistics : public IBattleStatistics {
public:
    using HealthListener = Character::CharacterUtility::HealthListener;

    HostPlayerBattleStatistics();
    // A counter collected by the scripts takes the listener it made along.
    ~HostPlayerBattleStatistics() override;
    HostPlayerBattleStatistics(const HostPlayerBattleStatistics&) = delete;
    HostPlayerBattleStatistics& operator=(const HostPlayerBattleStatistics&) = delete;

    // Damage taken since the last start or reset.
    double Damage = 0.0;

    void Register();
    void Unregister();
    void OnStart() override;
    void OnStop() override;
    void OnReset() override;

    bool IsStarted() const { return _started; }
    bool IsRegistered() const { return _registered; }

    // The one listener the class keeps: the latest counter's (empty when none).
    static const HealthListener& RegisteredListener();
    // Removes the kept listener from the notification and forgets it.
    static void ResetForTests();

private:
    void _OnBeforeDamage(const Character::CharacterUtility::CharacterPtr& receiver, float delta);

    bool _started = false;
    bool _registered = false;
    // What this counter's listeners hold: they reach the counter only while it lives.
    std::shared_ptr<HostPlayerBattleStatistics*> _self;
    // The listener this counter made last.
    HealthListener _own;
};

}  // namespace Client
