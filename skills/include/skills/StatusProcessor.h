#pragma once
// A character's statuses, one list per kind (oldest first, the newest active), and the six flag
// counters they raise.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "skills/Status.h"

namespace Client::Character {
class Character;
}

namespace Client::Skill {

class StatusProcessor {
public:
    // Contiguous: every frame walks each list.
    using StatusList = std::vector<std::shared_ptr<Status>>;
    static constexpr int FlagCount = 6;

    explicit StatusProcessor(Character::Character* owner) : OwnerCharacter(owner) {}

    bool AddStatus(const std::shared_ptr<Status>& status, float statusTime, float statusCurrTime);
    bool RemoveStatus(const std::shared_ptr<Status>& status);
    bool RemoveStatus(Status* status);
    void Tick(float deltaTime);
    // Asks the memory for what Tick reads: stage 0 the lists, stage 1 their first statuses. A hint.
    void Prefetch(int stage) const;
    void RemoveAllStatus();
    void OnDead(bool isPlayer);
    bool GetStatusFlag(FlagType type) const;
    void SetStatusFlag(FlagType type, bool enable);
    int GetStatusFlagNum(FlagType type) const;
    std::shared_ptr<FlagStatus> GetLastStatusByFlag(FlagType flag) const;
    // Lists not made yet are empty optionals.
    const std::array<std::optional<StatusList>, 3>& GetAllStatuses() const { return statuses; }
    void Reset();

    Character::Character* OwnerCharacter;
    std::function<void(FlagType, int, int)> OnStatusFlagNumChanged;
    std::function<void(FlagType, bool)> OnStatusFlagChanged;

private:
    void _RemoveAndRecycleWhere(bool (*ended)(Status&, float), float deltaTime);
    // By value: the list's own reference may go while its hooks run.
    void _RemoveAndRecycle(std::shared_ptr<Status> status);
    // Held in place: every frame walks them.
    std::array<std::optional<StatusList>, 3> statuses;
    std::array<int, FlagCount> _statusFlags{};
};

}  // namespace Client::Skill
