/*
 * Works out which monsters, skills and effects a room's trees name, by loading the trees and
 * reading their nodes' texts rather than running them. PreLoadAIData listens to the workspace,
 * loads the room's spawn tree for monster group ids, turns the groups into monster counts, then
 * scans the tree of those monsters for skills and effects. The node handlers return nothing: they
 * write into _monsterGroupList or into the record behind _tempAISkillInfo, so this relies on the
 * notifications arriving within Load. Results are cached by room id and by tree name.
 */
#include "encounters/ai/AIPreloadManager.h"

#include <string_view>

#include "../DecimalText.h"
#include "encounters/EncountersMessages.h"
#include "engine/Console.h"
#include "platform/Format.h"
#include "platform/behaviortree/Workspace.h"
#include "staticdata/ConfigManager.h"
#include "staticdata/DataClasses.h"

namespace Client {

namespace Msg = EncountersMessages;
namespace BT = Platform::BehaviorTree;
using VantorEngine::Console;

namespace {

constexpr const char* kAction = "Action";
constexpr const char* kReferencedBehavior = "ReferencedBehavior";
constexpr const char* kMethod = "Method";
constexpr const char* kTask = "Task";
constexpr const char* kRoomAgent = "SpawnRoomMonstersAgent";
constexpr const char* kTeachAgent = "TeachRoomAgent";
constexpr const char* kMonsterAgent = "MetronomeMonsterAgent";
constexpr const char* kBorningTask = "playborning_task";

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Turns positions in a monster's skill list into skill ids. An index of -1 takes the whole list
// and ends the call; other indexes outside the list are skipped, since monsters on one tree may
// have lists of different lengths. With the list {101, 102}, the indexes {0, 5} add 101 alone,
// while {-1} adds both.
void AddIndexed(const IntSet& indexes, const StaticData::Array<int32_t>& list, IntSet& out) {
    if (!list) return;
    for (int32_t index : indexes) {
        if (index == -1) {
            for (int32_t id : *list) out.Add(id);
            return;
        }
        if (index >= 0 && static_cast<size_t>(index) < list->size()) out.Add((*list)[static_cast<size_t>(index)]);
    }
}

}  // namespace

void PreloadAIInfo::AddMonsters(const IntCountMap& dic) {
    for (const auto& [id, count] : dic) _monster2Count.Set(id, count);
}

// An empty section leaves out its heading as well, so an info without entries gives an empty text.
std::string PreloadAIInfo::ToString() const {
    std::string out;
    if (!_monster2Count.empty()) {
        out += Msg::kMonster;
        for (const auto& [id, count] : _monster2Count) out += "  " + std::to_string(id) + ":" + std::to_string(count);
    }
    if (!_skillSet.empty()) {
        out += std::string("  ") + Msg::kSkills;
        for (int32_t id : _skillSet) out += " " + std::to_string(id);
    }
    if (!_gfxSet.empty()) {
        out += std::string("  ") + Msg::kGfxs;
        for (int32_t id : _gfxSet) out += " " + std::to_string(id);
    }
    return out;
}

// Skills named by id are added whatever the monsters are. Indexes are resolved against each
// monster's own lists, so two monsters on one tree can add different skills.
void AIPreloadManager::MonsterAISkillInfo::FillMonstersSkillSet(const IntSet& monsters, IntSet& skillset) const {
    for (int32_t id : _skillSet) skillset.Add(id);
    if (_activeIndexSet.empty() && _normalIndexSet.empty()) return;
    auto& templates = StaticData::TemplateManager::Instance();
    for (int32_t monsterId : monsters) {
        auto monster = templates.GetTemplate<StaticData::MonsterTemplate>(monsterId);
        if (!monster || !monster->dataTemplate) continue;
        AddIndexed(_activeIndexSet, monster->dataTemplate->activeSkillIds, skillset);
        AddIndexed(_normalIndexSet, monster->dataTemplate->normalSkillIds, skillset);
    }
}

void AIPreloadManager::MonsterAISkillInfo::FillGfxSet(IntSet& gfxset) const {
    for (int32_t id : _gfxSet) gfxset.Add(id);
}

std::shared_ptr<const PreloadAIInfo> AIPreloadManager::PreLoadAIData(int32_t roomId, bool) {
    if (auto* cached = _roomAI2PrelaodInfos.Find(roomId)) return *cached;
    auto info = std::make_shared<PreloadAIInfo>();
    // Stored before it is filled: the cache and this call share one object, so what is added below
    // shows in the cache. A missing room is remembered as an empty info too, and asking again does
    // not log again.
    _roomAI2PrelaodInfos.Set(roomId, info);

    auto& workspace = BT::Workspace::Instance();
    // Kept in a variable because Remove has to be given the same handler that was added.
    const auto handler = BT::Workspace::NodeLoadedHandler::Bind(this, &AIPreloadManager::OnBehaviorNodeLoaded);
    workspace.NodeLoaded.Add(handler);
    // The notification must not outlive the call, whatever a load throws.
    struct Unsubscribe {
        AIPreloadManager* self;
        const BT::Workspace::NodeLoadedHandler& handler;
        ~Unsubscribe() {
            BT::Workspace::Instance().NodeLoaded.Remove(handler);
            // Covers a load that throws while a monster tree is being scanned: the loop's own
            // reset is then skipped, and later nodes would still write into that tree's record.
            self->_tempAISkillInfo.reset();
        }
    } unsubscribe{this, handler};

    auto& templates = StaticData::TemplateManager::Instance();
    auto room = templates.GetTemplate<StaticData::RoomTemplate>(roomId, false);
    // These members outlive the call; without clearing, the groups and monsters of the room
    // handled before would count towards this one.
    _monsterGroupList.clear();
    _monster2Count.Clear();
    _ai2Monsters.Clear();
    if (!room) {
        Console::LogDesinerError(Platform::Format(Msg::kPreloadNoRoom, roomId));
        return info;
    }
    if (!room->SpawnAi.empty()) LoadTree(room->SpawnAi);
    if (_monsterGroupList.empty()) return info;

    // A group spawned by two nodes is in the list twice and is counted twice. If group 5 holds
    // monster 7 two times and is listed twice, monster 7 ends with a count of 4.
    for (int32_t groupId : _monsterGroupList) {
        auto group = templates.GetTemplate<StaticData::MonsterGroupTemplate>(groupId);
        if (!group || !group->Monsters) continue;
        for (const auto& member : *group->Monsters) {
            if (!member) continue;
            auto monster = templates.GetTemplate<StaticData::MonsterTemplate>(member->MonsterID);
            if (!monster) continue;
            if (int32_t* count = _monster2Count.Find(monster->ID)) {
                ++*count;
                continue;
            }
            _monster2Count.Set(monster->ID, 1);
            // Reached only at a monster's first sighting. Grouping by tree name lets monsters that
            // share a tree share one scan.
            if (!monster->ai.empty()) _ai2Monsters[monster->ai.str()].Add(monster->ID);
        }
    }
    info->AddMonsters(_monster2Count);

    for (const auto& [tree, monsters] : _ai2Monsters) {
        std::shared_ptr<MonsterAISkillInfo> skills;
        // The record depends on the tree alone, as it holds indexes and not the skills they lead
        // to, so other rooms can reuse it.
        if (auto* cached = _monsterAI2SkillInfos.Find(tree)) {
            skills = *cached;
        } else {
            skills = std::make_shared<MonsterAISkillInfo>();
            _monsterAI2SkillInfos.Set(tree, skills);
            // Has to be set before LoadTree, because the Add functions write through it during the
            // load.
            _tempAISkillInfo = skills;
            LoadTree(tree);
        }
        skills->FillMonstersSkillSet(monsters, info->_skillSet);
        skills->FillGfxSet(info->_gfxSet);
        _tempAISkillInfo.reset();
    }
    return info;
}

void AIPreloadManager::LoadTree(const std::string& name) {
    // A tree that does not load has logged why; what it would have named stays unknown.
    BT::Workspace::Instance().Load(name);
}

// Sorts a loaded node by agent type, then by node type, and passes over what matches neither
// branch. Action nodes are read through their Method property. A monster's ReferencedBehavior node
// counts only when its Task names playborning_task, whose parameter is an effect id:
// "playborning_task(12)" adds effect 12.
void AIPreloadManager::OnBehaviorNodeLoaded(const std::string& agentType, const std::string& nodeType,
                                            const std::vector<BT::NodeProperty>& properties) {
    const bool roomAgent = agentType == kRoomAgent || agentType == kTeachAgent;
    const bool monsterAgent = agentType == kMonsterAgent;
    if (nodeType == kAction && (roomAgent || monsterAgent)) {
        for (const auto& [name, value] : properties) {
            if (name != kMethod) continue;
            if (roomAgent) OnRoomNode(value);
            else OnMonsterActionNode(value);
        }
    } else if (nodeType == kReferencedBehavior && monsterAgent) {
        for (const auto& [name, value] : properties) {
            if (name != kTask || !Contains(value, kBorningTask)) continue;
            if (auto id = GetIntParam(value)) AddGfx(*id);
            else Console::LogWarning(Platform::Format(Msg::kPreloadNoNumber, agentType, value));
        }
    }
}

// The text holds the parameter as well as the name, hence the search for a part instead of a
// comparison. "SpawnMonsterGroup(305)" appends group 305.
void AIPreloadManager::OnRoomNode(const std::string& method) {
    if (!Contains(method, "SpawnMonsterGroup") && !Contains(method, "SpawnTeachNpc")) return;
    if (auto id = GetIntParam(method)) _monsterGroupList.push_back(*id);
    else Console::LogWarning(Platform::Format(Msg::kPreloadNoNumber, kRoomAgent, method));
}

// Random casts are stored as index -1, since any skill of the list may be drawn, and casts without
// an index as 0. Those four kinds are settled by name alone; the others need a number in the
// parentheses and are dropped with a warning without one.
void AIPreloadManager::OnMonsterActionNode(const std::string& method) {
    // The first name that matches decides; the order keeps longer names from being read as
    // shorter ones they contain.
    enum class Kind { Skill, ActiveIndex, NormalIndex, AllActive, AllNormal, FirstActive, FirstNormal, Gfx };
    static const std::pair<const char*, Kind> kinds[] = {
        {"CastSkill", Kind::Skill},
        {"CastActiveSkillByIndex", Kind::ActiveIndex},
        {"CastNormalSkillByIndex", Kind::NormalIndex},
        {"CastRandomActiveSkill", Kind::AllActive},
        {"CastRandomNormalSkill", Kind::AllNormal},
        {"CastActiveSkill", Kind::FirstActive},
        {"CastNormalSkill", Kind::FirstNormal},
        {"PlayGfx", Kind::Gfx},
    };
    // "CastActiveSkillByIndex(2)" also contains "CastActiveSkill". As the longer name stands
    // earlier in the table, index 2 is recorded and not 0.
    for (const auto& [part, kind] : kinds) {
        if (!Contains(method, part)) continue;
        switch (kind) {
            case Kind::AllActive: AddAIActiveSkill(-1); return;
            case Kind::AllNormal: AddAINormalSkill(-1); return;
            case Kind::FirstActive: AddAIActiveSkill(0); return;
            case Kind::FirstNormal: AddAINormalSkill(0); return;
            default: break;
        }
        auto id = GetIntParam(method);
        if (!id) {
            Console::LogWarning(Platform::Format(Msg::kPreloadNoNumber, kMonsterAgent, method));
            return;
        }
        if (kind == Kind::Skill) AddAISkill(*id);
        else if (kind == Kind::ActiveIndex) AddAIActiveSkill(*id);
        else if (kind == Kind::NormalIndex) AddAINormalSkill(*id);
        else AddGfx(*id);
        return;
    }
}

// Takes what lies between the last '(' and the last ')', so "A(1)(2)" gives "2". Missing or
// reversed parentheses give the same empty text as "()".
std::string AIPreloadManager::GetParam(const std::string& param) {
    const size_t open = param.rfind('(');
    const size_t close = param.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) return {};
    return param.substr(open + 1, close - open - 1);
}

// Strips blanks and one '+', which WholeDecimal refuses: "CastSkill( +15 )" gives 15. Several
// parameters, as in "(12, 3)", or a number beyond 32 bits give nothing.
std::optional<int32_t> AIPreloadManager::GetIntParam(const std::string& param) {
    const std::string text = GetParam(param);
    const size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos) return std::nullopt;
    std::string_view number(text.data() + begin, text.find_last_not_of(" \t") + 1 - begin);
    // Node texts may pad the number and give it a sign.
    if (number.front() == '+') number.remove_prefix(1);
    return WholeDecimal(number);
}

// This and the three functions below drop the value when no record is being filled, as while the
// room's own tree loads.
void AIPreloadManager::AddAISkill(int32_t skillId) {
    if (_tempAISkillInfo) _tempAISkillInfo->AddSkill(skillId);
}
void AIPreloadManager::AddAIActiveSkill(int32_t index) {
    if (_tempAISkillInfo) _tempAISkillInfo->AddActiveSkillIndex(index);
}
void AIPreloadManager::AddAINormalSkill(int32_t index) {
    if (_tempAISkillInfo) _tempAISkillInfo->AddNormalSkillIndex(index);
}
void AIPreloadManager::AddGfx(int32_t gfxId) {
    if (_tempAISkillInfo) _tempAISkillInfo->AddGfx(gfxId);
}

// True even for a tree that failed to load, because the record is stored before the load.
bool AIPreloadManager::HasMonsterAISkillInfo(const std::string& treeName) const {
    return _monsterAI2SkillInfos.Contains(treeName);
}

// Empties both caches, so the next call scans again; infos already handed out live on with their
// holders.
void AIPreloadManager::ResetForTests() {
    _roomAI2PrelaodInfos.Clear();
    _monsterAI2SkillInfos.Clear();
    _monsterGroupList.clear();
    _monster2Count.Clear();
    _ai2Monsters.Clear();
    _tempAISkillInfo.reset();
}

}  // namespace Client
