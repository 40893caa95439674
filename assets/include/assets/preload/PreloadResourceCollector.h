#pragma once
// What a room's characters may need, as local paths: the static data is walked from players,
// weapons, monsters, NPCs, skills, effects, buffs and visual effects down to model, effect
// template and face texture paths, gathered in four insertion-ordered sets (items and
// templates, each with an always-keep twin that survives a normal clear).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/OrderedSet.h"
#include "staticdata/DataClasses.h"

namespace VantorEngine {
class ResourcePreloader;
}

namespace Client {

using PathSet = Platform::OrderedSet<std::string>;
using IntArray = StaticData::Array<int32_t>;
using PathArray = StaticData::Array<std::string>;
using EffectArray = StaticData::Array<std::shared_ptr<StaticData::EffectTemplate>>;
using SkillCollections = StaticData::Array<std::shared_ptr<StaticData::SkillIDCollection>>;

class PreloadResourceCollector {
public:
    static PathSet _resourceItemNodePoolPaths;
    static PathSet _resourcePrefabNodePoolPaths;
    static PathSet _resourceItemNodePoolPaths_AlwaysKeep;
    static PathSet _resourcePrefabNodePoolPaths_AlwaysKeep;

    static void CollectResourceItem(const std::string& localPath, bool isAlwaysKeep);
    static void CollectResourceItems(const PathArray& localPaths, bool isAlwaysKeep);
    static void CollectResourcePrefab(const std::string& localPath, bool isAlwaysKeep);
    static void CollectResourcePrefabs(const PathArray& localPaths, bool isAlwaysKeep);
    static void CollectModel(const std::string& modelPath);
    static void CollectGFX(const std::string& gfxPath, bool isAlwaysKeep);
    static void CollectGFX(int32_t characterDataID, int32_t gfxID, bool isAlwaysKeep);
    static void CollectFace(int32_t faceID, bool isAlwaysKeep);
    static void CollectEffectList(int32_t characterDataID, int32_t effectListID, bool isAlwaysKeep);
    // Each effect with the flag false, whatever isAlwaysKeep says.
    static void CollectEffects(int32_t characterDataID, const EffectArray& effectTemplates, bool isAlwaysKeep);
    static void CollectEffect(int32_t characterDataID, const std::shared_ptr<StaticData::EffectTemplate>& effectTemplate,
                              bool isAlwaysKeep);
    static void CollectBuff(int32_t characterDataID, int32_t buffID, bool isAlwaysKeep);
    static void CollectSkillGFX(int32_t characterDataID, int32_t skillID);
    static void CollectSkillListGFX(int32_t characterDataID, const IntArray& skillIDs);
    static void CollectSkillIDCollections(int32_t characterDataID, const SkillCollections& normalSkills);
    static void CollectPassiveSkillGFX(int32_t characterDataID, int32_t skillID);
    static void CollectPassiveSkillListGFX(int32_t characterDataID, const IntArray& skillIDs);
    static void CollectCharacter(const std::shared_ptr<StaticData::CharacterDataTemplate>& data, bool loadSkill);
    static void CollectCharacterGFX(const std::shared_ptr<StaticData::CharacterDataTemplate>& data, bool loadSkill);
    static void CollectPlayer(int32_t playerDataID, bool loadSkill);
    static void CollectPlayerGFX(const std::shared_ptr<StaticData::PlayerDataTemplate>& data, bool loadSkill);
    static void CollectMonster(int32_t monsterTemplateID, bool loadSkill);
    // Looks up any id, 0 and below included.
    static void CollectWeapon(int32_t characterDataID, int32_t weaponTemplateID, bool loadSkill);
    static void CollectActionGFXMeta(int32_t characterDataID, const std::shared_ptr<StaticData::ActionGfxMeta>& data);
    static void CollectNPC(int32_t npcID);
    static void CollectNPCs(const IntArray& npcIDs);
    // isPassed has no effect: a room's NPCs are wanted either way.
    static void CollectRoom(int32_t roomID, bool isPassed);
    static void CollectRoom(const std::shared_ptr<StaticData::RoomTemplate>& data, bool isPassed);
    static void CollectMetroneme(const std::shared_ptr<StaticData::MetronemeMeta>& data);
    static void CollectResources(int32_t characterDataID, const PathArray& resourceItemPaths,
                                 const PathArray& resourcePrefabPaths, const IntArray& skillIDs,
                                 const IntArray& passiveSkillIDs);
    static void CollectAlwaysKeepResources(const PathArray& resourceItemPaths, const PathArray& resourcePrefabPaths);
    // The fever buff, always kept.
    static void CollectAlwaysKeepResources(int32_t characterDataID);

    static bool ContainsResourceItemPath(const std::string& localPath);
    static bool ContainsResourcePrefabPath(const std::string& localPath);
    static void Clear(bool clearAlways);
    // Items, templates, always-keep items, always-keep templates, through the node pool.
    static void Preload(VantorEngine::ResourcePreloader* preloader);
    static std::string AllResourcePathsText();
    static void PrintAllResourcePaths();
};

// Builds the next room's set and drops from the pools whatever it does not name.
class SwitchRoomResourceCleaner {
public:
    static void CollectPreloadResources(int32_t playerDataID, int32_t weaponTemplateID, bool loadSkill, int32_t roomID,
                                        bool isPassed);
    static void ClearUnusedResources();
};

}  // namespace Client
