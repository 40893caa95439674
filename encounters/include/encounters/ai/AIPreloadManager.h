#pragma once
// What a room's behaviour can need before the player enters it: the monsters its spawn tree
// can make and the skills and visual effects their trees can use, read from the nodes of the
// trees as the runtime loads them. Rooms and monster trees are analysed once per game.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Singleton.h"
#include "platform/OrderedSet.h"
#include "platform/behaviortree/TreeFile.h"

namespace Client {

using IntSet = Platform::OrderedSet<int32_t>;
using IntCountMap = Platform::OrderedMap<int32_t, int32_t>;

class PreloadAIInfo {
public:
    const IntSet& GfxSet() const { return _gfxSet; }
    const IntSet& SkillSet() const { return _skillSet; }
    const IntCountMap& Monster2Count() const { return _monster2Count; }

    // Each entry replaces the count of its template id.
    void AddMonsters(const IntCountMap& dic);
    // "Monster:  7:4  8:1  Skills: 1201 1301  Gfxs: 5001 6001"; each part only when not empty.
    std::string ToString() const;

private:
    friend class AIPreloadManager;
    IntSet _gfxSet;
    IntSet _skillSet;
    IntCountMap _monster2Count;
};

class AIPreloadManager : public VantorEngine::Singleton<AIPreloadManager> {
public:
    // What one monster tree can use.
    class MonsterAISkillInfo {
    public:
        const IntSet& SkillSet() const { return _skillSet; }
        // Indexes into a monster's skill lists; -1 stands for the whole list.
        const IntSet& ActiveIndexSet() const { return _activeIndexSet; }
        const IntSet& NormalIndexSet() const { return _normalIndexSet; }
        const IntSet& GfxSet() const { return _gfxSet; }

        void AddSkill(int32_t skillId) { _skillSet.Add(skillId); }
        void AddActiveSkillIndex(int32_t index) { _activeIndexSet.Add(index); }
        void AddNormalSkillIndex(int32_t index) { _normalIndexSet.Add(index); }
        void AddGfx(int32_t gfxId) { _gfxSet.Add(gfxId); }
        // The tree's skills plus the entries its indexes pick from each monster's lists.
        void FillMonstersSkillSet(const IntSet& monsters, IntSet& skillset) const;
        void FillGfxSet(IntSet& gfxset) const;

    private:
        IntSet _skillSet;
        IntSet _activeIndexSet;
        IntSet _normalIndexSet;
        IntSet _gfxSet;
    };

    // The room's info, analysed on the first call and kept; isPassed is not used.
    std::shared_ptr<const PreloadAIInfo> PreLoadAIData(int32_t roomId, bool isPassed);

    // The runtime's node-loaded notification, listened to only inside PreLoadAIData.
    void OnBehaviorNodeLoaded(const std::string& agentType, const std::string& nodeType,
                              const std::vector<Platform::BehaviorTree::NodeProperty>& properties);

    // The text between the last "(" and the last ")"; empty when there is none.
    static std::string GetParam(const std::string& param);
    // GetParam read as a decimal integer; none when it is not one.
    static std::optional<int32_t> GetIntParam(const std::string& param);

    void AddAISkill(int32_t skillId);
    void AddAIActiveSkill(int32_t index);
    void AddAINormalSkill(int32_t index);
    void AddGfx(int32_t gfxId);

    // Whether a monster tree's analysis is cached (it is not loaded again then).
    bool HasMonsterAISkillInfo(const std::string& treeName) const;

    void ResetForTests();

private:
    friend class VantorEngine::Singleton<AIPreloadManager>;
    AIPreloadManager() = default;

    void OnRoomNode(const std::string& method);
    void OnMonsterActionNode(const std::string& method);
    void LoadTree(const std::string& name);

    Platform::OrderedMap<int32_t, std::shared_ptr<PreloadAIInfo>> _roomAI2PrelaodInfos;
    Platform::OrderedMap<std::string, std::shared_ptr<MonsterAISkillInfo>> _monsterAI2SkillInfos;
    std::vector<int32_t> _monsterGroupList;
    IntCountMap _monster2Count;
    Platform::OrderedMap<std::string, IntSet> _ai2Monsters;
    std::shared_ptr<MonsterAISkillInfo> _tempAISkillInfo;
};

}  // namespace Client
