/*
 * Works out which resource paths a room, character or skill needs and keeps them in four static
 * sets: items and prefabs, each in a per-room and an always-keep variant. The Collect methods walk
 * the static data from ids down to single effects, and what they find ends in CollectResourceItem
 * or CollectResourcePrefab. Preload hands the sets to a preloader, and the Contains methods answer
 * from the same sets. On a room switch, CollectPreloadResources must refill them before
 * ClearUnusedResources runs, because pool entries missing from them are removed.
 */
#include "assets/preload/PreloadResourceCollector.h"

#include <limits>

#include "assets/resource/ResourcePools.h"
#include "characters/CharacterModel.h"
#include "encounters/ai/AIPreloadManager.h"
#include "engine/Console.h"
#include "presentation/gfx/GfxGameObject.h"
#include "staticdata/ConfigManager.h"

namespace Client {

namespace SD = StaticData;
using Skill::EffectType;

// Items and prefabs stay apart because they are preloaded by different calls and checked against
// different pools. Clear(false) empties the first pair and leaves the AlwaysKeep pair alone. The
// same path may sit in both variants at once.
PathSet PreloadResourceCollector::_resourceItemNodePoolPaths;
PathSet PreloadResourceCollector::_resourcePrefabNodePoolPaths;
PathSet PreloadResourceCollector::_resourceItemNodePoolPaths_AlwaysKeep;
PathSet PreloadResourceCollector::_resourcePrefabNodePoolPaths_AlwaysKeep;

namespace {

// Lookups report nothing: what the data does not hold is simply not preloaded.
template <class T>
std::shared_ptr<T> Find(int32_t id) {
    return SD::TemplateManager::Instance().GetTemplate<T>(id, false);
}

// Dropping empty paths here lets callers pass template fields on unchecked.
void AddPath(PathSet& set, const std::string& path) {
    if (!path.empty()) set.Add(path);
}

// A null array counts as an empty one. Elements are passed on as they are, null pointers included,
// so callbacks over pointer elements test them first. A return inside a callback skips that
// element only, and the walk goes on.
template <class T, class F>
void Each(const SD::Array<T>& array, F&& f) {
    if (!array) return;
    for (const auto& value : *array) f(value);
}

}  // namespace

// The flag only picks the set: collecting a path as always-keep does not take it out of the
// per-room set.
void PreloadResourceCollector::CollectResourceItem(const std::string& localPath, bool isAlwaysKeep) {
    AddPath(isAlwaysKeep ? _resourceItemNodePoolPaths_AlwaysKeep : _resourceItemNodePoolPaths, localPath);
}

void PreloadResourceCollector::CollectResourceItems(const PathArray& localPaths, bool isAlwaysKeep) {
    Each(localPaths, [&](const std::string& path) { CollectResourceItem(path, isAlwaysKeep); });
}

void PreloadResourceCollector::CollectResourcePrefab(const std::string& localPath, bool isAlwaysKeep) {
    AddPath(isAlwaysKeep ? _resourcePrefabNodePoolPaths_AlwaysKeep : _resourcePrefabNodePoolPaths, localPath);
}

void PreloadResourceCollector::CollectResourcePrefabs(const PathArray& localPaths, bool isAlwaysKeep) {
    Each(localPaths, [&](const std::string& path) { CollectResourcePrefab(path, isAlwaysKeep); });
}

// Models share the prefab set with effects, which is why ClearUnusedResources checks the model
// pools with ContainsResourcePrefabPath.
void PreloadResourceCollector::CollectModel(const std::string& modelPath) { CollectResourcePrefab(modelPath, false); }

void PreloadResourceCollector::CollectGFX(const std::string& gfxPath, bool isAlwaysKeep) {
    CollectResourcePrefab(gfxPath, isAlwaysKeep);
}

// Splits an effect id into its parts: actions and unique effects become prefab paths, faces become
// item paths by way of CollectFace. An id below 1 or without a template adds nothing, so callers
// can pass optional ids straight in. The character id matters only for the choice of special
// faces.
void PreloadResourceCollector::CollectGFX(int32_t characterDataID, int32_t gfxID, bool isAlwaysKeep) {
    if (gfxID < 1) return;
    auto gfx = Find<SD::GfxDataTemplate>(gfxID);
    if (!gfx) return;
    Each(gfx->gfxActions, [&](const auto& action) {
        if (action) CollectGFX(action->gfxPath.str(), isAlwaysKeep);
    });
    Each(gfx->gfxFaces, [&](const auto& face) {
        if (!face) return;
        // The face's own id is the fallback. With faceID 12 and special entries for character 5
        // (face 30) and character 7 (face 0), character 5 collects 30. Character 7 collects 12
        // because a zero does not override, and character 9 collects 12 because no entry matches.
        int32_t faceID = face->faceID;
        if (face->specialFaceIDs) {
            for (const auto& special : *face->specialFaceIDs) {
                if (!special || special->characterID != characterDataID) continue;
                if (special->faceID > 0) faceID = special->faceID;
                // The first entry for the character settles the matter, even when its faceID is 0;
                // later entries for the same character are not read.
                break;
            }
        }
        // Faces are textures shared by every effect: never kept beyond the room.
        if (faceID > 0) CollectFace(faceID, false);
    });
    Each(gfx->gfxUniqueGfx, [&](const auto& unique) {
        if (unique) CollectGFX(unique->gfxPath.str(), isAlwaysKeep);
    });
}

// A face is a list of texture frames, so its paths go to the item sets, not to the prefab sets.
void PreloadResourceCollector::CollectFace(int32_t faceID, bool isAlwaysKeep) {
    if (faceID < 1) return;
    auto face = Find<SD::FaceTemplate>(faceID);
    if (!face) return;
    Each(face->faceFrames, [&](const auto& frame) {
        if (frame) CollectResourceItem(frame->textureName.str(), isAlwaysKeep);
    });
}

// Effects listed directly here still carry the caller's keep flag; it is dropped one level deeper,
// in CollectEffects.
void PreloadResourceCollector::CollectEffectList(int32_t characterDataID, int32_t effectListID, bool isAlwaysKeep) {
    if (effectListID < 1) return;
    auto list = Find<SD::EffectListTemplate>(effectListID);
    if (!list) return;
    Each(list->effects, [&](const auto& effect) { CollectEffect(characterDataID, effect, isAlwaysKeep); });
}

// The flag is ignored, so effects reached through another effect go to the per-room sets. A
// sub-caster collected with true keeps its own gfxPath through Clear(false), while the paths of
// its createEffects are forgotten.
void PreloadResourceCollector::CollectEffects(int32_t characterDataID, const EffectArray& effectTemplates, bool) {
    Each(effectTemplates, [&](const auto& effect) { CollectEffect(characterDataID, effect, false); });
}

void PreloadResourceCollector::CollectEffect(int32_t characterDataID,
                                             const std::shared_ptr<SD::EffectTemplate>& effectTemplate,
                                             bool isAlwaysKeep) {
    if (!effectTemplate) return;
    // The effect type selects the concrete template, and the cast result is tested before use, so
    // a null cast adds nothing. An effect type without a case contributes no paths.
    switch (effectTemplate->effectType) {
        case EffectType::Damage:
            if (auto e = SD::As<SD::DamageEffectTemplate>(effectTemplate)) CollectGFX(e->gfxPath.str(), isAlwaysKeep);
            break;
        case EffectType::AddBuff:
            // CollectBuff reads the buff's own effect list, which leads the walk back into
            // CollectEffect.
            if (auto e = SD::As<SD::AddBuffEffectTemplate>(effectTemplate)) CollectBuff(characterDataID, e->buffId, isAlwaysKeep);
            break;
        case EffectType::SubCaster:
            if (auto e = SD::As<SD::SubCasterEffectTemplate>(effectTemplate)) {
                CollectGFX(e->gfxPath.str(), isAlwaysKeep);
                CollectEffects(characterDataID, e->createEffects, false);
                CollectEffects(characterDataID, e->intervalEffects, false);
                CollectEffects(characterDataID, e->finishEffects, false);
                CollectEffects(characterDataID, e->collisionEffects, false);
            }
            break;
        case EffectType::BreakSubCaster:
            if (auto e = SD::As<SD::BreakSubCasterEffectTemplate>(effectTemplate))
                CollectEffects(characterDataID, e->effectsOnBreak, false);
            break;
        case EffectType::PlayUniqueGFX:
            if (auto e = SD::As<SD::PlayUniqueGFXEffectTemplate>(effectTemplate)) CollectGFX(e->gfxPath.str(), isAlwaysKeep);
            break;
        case EffectType::PlayGFX:
            // This effect holds an id, not a path, so it takes the overload that looks up the gfx
            // template and needs the character for special faces.
            if (auto e = SD::As<SD::PlayGFXEffectTemplate>(effectTemplate)) CollectGFX(characterDataID, e->gfxID, isAlwaysKeep);
            break;
        case EffectType::Stun:
            if (auto e = SD::As<SD::StunEffectTemplate>(effectTemplate)) CollectGFX(characterDataID, e->stunGfxID, isAlwaysKeep);
            break;
        default:
            break;
    }
}

// Start and finish effects name prefab paths directly, while the effect list is resolved through
// its template. Both receive the caller's keep flag.
void PreloadResourceCollector::CollectBuff(int32_t characterDataID, int32_t buffID, bool isAlwaysKeep) {
    if (buffID < 1) return;
    auto buff = Find<SD::BuffTemplate>(buffID);
    if (!buff) return;
    CollectEffectList(characterDataID, buff->effectListId, isAlwaysKeep);
    auto gfxPath = [&](const auto& gfx) {
        if (gfx) CollectGFX(gfx->gfxPath.str(), isAlwaysKeep);
    };
    Each(buff->startGfx, gfxPath);
    Each(buff->finishGfx, gfxPath);
}

// Each block adds at most one effect of its own, then its effect list and the lists of its events.
// Everything goes in with the flag off, so skills belong to the current room.
void PreloadResourceCollector::CollectSkillGFX(int32_t characterDataID, int32_t skillID) {
    if (skillID < 1) return;
    auto skill = Find<SD::SkillTemplate>(skillID);
    if (!skill) return;
    Each(skill->skillBlocks, [&](const auto& block) {
        if (!block) return;
        // The block's own gfxId wins; characterGfxId is read only when gfxId is below 1.
        if (block->gfxId >= 1) {
            CollectGFX(characterDataID, block->gfxId, false);
        } else if (block->characterGfxId > 0) {
            // The block's per-character variant; an id past the integer range names no effect.
            const int64_t id = int64_t{characterDataID} * 100000 + block->characterGfxId;
            // The product is formed in 64 bits, so the range test sees the true value. Character
            // 1203 with characterGfxId 7 gives 120300007, which fits. Character 21475 gives at
            // least 2147500001, above the limit of 2147483647, and is skipped instead of being
            // narrowed to some other id.
            if (id <= std::numeric_limits<int32_t>::max() && id >= std::numeric_limits<int32_t>::min())
                CollectGFX(characterDataID, static_cast<int32_t>(id), false);
        }
        // Collected whichever branch ran above, so a block without any gfx still contributes its
        // effects.
        CollectEffectList(characterDataID, block->effectListId, false);
        Each(block->eventConfigs, [&](const auto& event) {
            if (event) CollectEffectList(characterDataID, event->effectListId, false);
        });
    });
}

void PreloadResourceCollector::CollectSkillListGFX(int32_t characterDataID, const IntArray& skillIDs) {
    Each(skillIDs, [&](int32_t id) { CollectSkillGFX(characterDataID, id); });
}

void PreloadResourceCollector::CollectSkillIDCollections(int32_t characterDataID, const SkillCollections& normalSkills) {
    Each(normalSkills, [&](const auto& collection) {
        if (collection) CollectSkillListGFX(characterDataID, collection->Skills);
    });
}

// A passive skill has one gfx and one effect list in place of blocks, so there is no per-character
// id to compute.
void PreloadResourceCollector::CollectPassiveSkillGFX(int32_t characterDataID, int32_t skillID) {
    if (skillID < 1) return;
    auto skill = Find<SD::PassiveSkillTemplate>(skillID);
    if (!skill) return;
    if (skill->gfxId > 0) CollectGFX(characterDataID, skill->gfxId, false);
    if (skill->effectListId > 0) CollectEffectList(characterDataID, skill->effectListId, false);
}

void PreloadResourceCollector::CollectPassiveSkillListGFX(int32_t characterDataID, const IntArray& skillIDs) {
    Each(skillIDs, [&](int32_t id) { CollectPassiveSkillGFX(characterDataID, id); });
}

// The model and the three faces are collected whatever loadSkill says; the flag matters only
// inside CollectCharacterGFX.
void PreloadResourceCollector::CollectCharacter(const std::shared_ptr<SD::CharacterDataTemplate>& data, bool loadSkill) {
    if (!data) return;
    CollectModel(data->resourcePath.str());
    CollectCharacterGFX(data, loadSkill);
    CollectFace(data->defaultFaceID, false);
    CollectFace(data->hurtFaceID, false);
    CollectFace(data->deadFaceID, false);
}

void PreloadResourceCollector::CollectCharacterGFX(const std::shared_ptr<SD::CharacterDataTemplate>& data,
                                                   bool loadSkill) {
    if (!data) return;
    const int32_t id = data->ID;
    // Unset ids need no filter here, because CollectGFX ignores values below 1.
    for (int32_t gfx : {data->idleGfxID, data->moveGfxID, data->damageTopGfxID, data->damageMiddleGfxID,
                        data->damageBottomGfxID, data->deathTopGfxID, data->deathMiddleGfxID, data->deathBottomGfxID,
                        data->deathRagdollGfxID})
        CollectGFX(id, gfx, false);
    if (!loadSkill) return;
    CollectSkillListGFX(id, data->normalSkillIds);
    CollectSkillListGFX(id, data->activeSkillIds);
    CollectPassiveSkillListGFX(id, data->passiveSkillIds);
}

// With loadSkill set, skills come from two places: the character template through CollectCharacter
// and the player template through CollectPlayerGFX. A player without CharacaterData still gets its
// fever face and its own skills.
void PreloadResourceCollector::CollectPlayer(int32_t playerDataID, bool loadSkill) {
    if (playerDataID < 1) return;
    auto player = Find<SD::PlayerDataTemplate>(playerDataID);
    if (!player) return;
    CollectCharacter(player->CharacaterData, loadSkill);
    CollectFace(player->FeverFaceID, false);
    CollectPlayerGFX(player, loadSkill);
}

void PreloadResourceCollector::CollectPlayerGFX(const std::shared_ptr<SD::PlayerDataTemplate>& data, bool loadSkill) {
    if (!data || !loadSkill) return;
    // Without character data the id falls back to 0, and a characterGfxId of 45 then resolves to 0
    // * 100000 + 45 = 45.
    const int32_t id = data->CharacaterData ? data->CharacaterData->ID : 0;
    CollectSkillIDCollections(id, data->NormalSkills);
    CollectSkillGFX(id, data->JumpSkill);
    CollectSkillGFX(id, data->RollSkill);
}

// The monster id only leads to its data template; effects and special faces are then chosen by the
// data template's ID.
void PreloadResourceCollector::CollectMonster(int32_t monsterTemplateID, bool loadSkill) {
    if (monsterTemplateID < 1) return;
    if (auto monster = Find<SD::MonsterTemplate>(monsterTemplateID)) CollectCharacter(monster->dataTemplate, loadSkill);
}

// The last flag is ignored, so the weapon's normal skills are collected even when the caller asks
// for no skills. A one-handed entry with an empty left or right path simply adds one model less.
void PreloadResourceCollector::CollectWeapon(int32_t characterDataID, int32_t weaponTemplateID, bool) {
    auto weapon = Find<SD::WeaponTemplate>(weaponTemplateID);
    if (!weapon) return;
    CollectModel(weapon->leftModelPath.str());
    CollectModel(weapon->rightModelPath.str());
    CollectActionGFXMeta(characterDataID, weapon->actionGfxMeta);
    CollectSkillIDCollections(characterDataID, weapon->normalSkills);
}

// Reads the same kinds of id as CollectCharacterGFX, except for the ragdoll death, but takes the
// character from the caller since the meta data is read without one.
void PreloadResourceCollector::CollectActionGFXMeta(int32_t characterDataID, const std::shared_ptr<SD::ActionGfxMeta>& data) {
    if (!data) return;
    for (int32_t gfx : {data->idleGfxID, data->moveGfxID, data->damageTopGfxID, data->damageMiddleGfxID,
                        data->damageBottomGfxID, data->deathTopGfxID, data->deathMiddleGfxID, data->deathBottomGfxID})
        CollectGFX(characterDataID, gfx, false);
}

void PreloadResourceCollector::CollectNPC(int32_t npcID) {
    if (npcID < 1) return;
    if (auto npc = Find<SD::NPCTemplate>(npcID)) CollectResourcePrefab(npc->NpcModel.str(), false);
}

void PreloadResourceCollector::CollectNPCs(const IntArray& npcIDs) {
    Each(npcIDs, [](int32_t id) { CollectNPC(id); });
}

void PreloadResourceCollector::CollectRoom(int32_t roomID, bool isPassed) {
    if (roomID < 1) return;
    CollectRoom(Find<SD::RoomTemplate>(roomID), isPassed);
}

// The passed flag has no effect here: NPCs are collected for passed rooms as well. What a passed
// room leaves out is decided in CollectPreloadResources.
void PreloadResourceCollector::CollectRoom(const std::shared_ptr<SD::RoomTemplate>& data, bool) {
    if (data) CollectNPCs(data->NpcIds);
}

void PreloadResourceCollector::CollectMetroneme(const std::shared_ptr<SD::MetronemeMeta>& data) {
    if (data) CollectResourcePrefab(data->gfxPath.str(), false);
}

// The character id applies to the two skill lists only; the given paths are added as they stand.
// All of it is per-room.
void PreloadResourceCollector::CollectResources(int32_t characterDataID, const PathArray& resourceItemPaths,
                                                const PathArray& resourcePrefabPaths, const IntArray& skillIDs,
                                                const IntArray& passiveSkillIDs) {
    CollectResourceItems(resourceItemPaths, false);
    CollectResourcePrefabs(resourcePrefabPaths, false);
    CollectSkillListGFX(characterDataID, skillIDs);
    CollectPassiveSkillListGFX(characterDataID, passiveSkillIDs);
}

void PreloadResourceCollector::CollectAlwaysKeepResources(const PathArray& resourceItemPaths,
                                                          const PathArray& resourcePrefabPaths) {
    CollectResourceItems(resourceItemPaths, true);
    CollectResourcePrefabs(resourcePrefabPaths, true);
}

// Marks the fever buff's effects to outlast a room switch; a missing config adds nothing. Faces
// and effects nested inside another effect still land in the per-room sets, so the next
// Clear(false) drops them.
void PreloadResourceCollector::CollectAlwaysKeepResources(int32_t characterDataID) {
    if (auto fever = SD::ConfigManager::Instance().GetConfig<SD::FeverConfig>(false))
        CollectBuff(characterDataID, fever->feverBuffID, true);
}

// Either variant is enough for a path to count as wanted.
bool PreloadResourceCollector::ContainsResourceItemPath(const std::string& localPath) {
    return !localPath.empty() &&
           (_resourceItemNodePoolPaths.Contains(localPath) || _resourceItemNodePoolPaths_AlwaysKeep.Contains(localPath));
}

bool PreloadResourceCollector::ContainsResourcePrefabPath(const std::string& localPath) {
    return !localPath.empty() && (_resourcePrefabNodePoolPaths.Contains(localPath) ||
                                  _resourcePrefabNodePoolPaths_AlwaysKeep.Contains(localPath));
}

void PreloadResourceCollector::Clear(bool clearAlways) {
    _resourceItemNodePoolPaths.Clear();
    _resourcePrefabNodePoolPaths.Clear();
    if (!clearAlways) return;
    _resourceItemNodePoolPaths_AlwaysKeep.Clear();
    _resourcePrefabNodePoolPaths_AlwaysKeep.Clear();
}

// The sets are read and not emptied, so they can still tell ClearUnusedResources what to keep. A
// null preloader does nothing, and a path present in both variants is passed on twice.
void PreloadResourceCollector::Preload(VantorEngine::ResourcePreloader* preloader) {
    if (!preloader) return;
    for (const auto& path : _resourceItemNodePoolPaths) preloader->PreloadResourceItemByResourceNodePool(path);
    for (const auto& path : _resourcePrefabNodePoolPaths) preloader->PreloadResourcePrefabByResourceNodePool(path);
    for (const auto& path : _resourceItemNodePoolPaths_AlwaysKeep) preloader->PreloadResourceItemByResourceNodePool(path);
    for (const auto& path : _resourcePrefabNodePoolPaths_AlwaysKeep)
        preloader->PreloadResourcePrefabByResourceNodePool(path);
}

// Copies the per-room list before appending the always-keep one, so the sets stay unchanged. A
// path held in both appears twice in the text.
std::string PreloadResourceCollector::AllResourcePathsText() {
    auto joined = [](const PathSet& first, const PathSet& second) {
        std::vector<std::string> all = first.Items();
        all.insert(all.end(), second.begin(), second.end());
        return all;
    };
    return VantorEngine::ResourcePathsText("PreloadResourceCollector",
                                           joined(_resourceItemNodePoolPaths, _resourceItemNodePoolPaths_AlwaysKeep),
                                           joined(_resourcePrefabNodePoolPaths, _resourcePrefabNodePoolPaths_AlwaysKeep));
}

void PreloadResourceCollector::PrintAllResourcePaths() { VantorEngine::Console::Log(AllResourcePathsText()); }

void SwitchRoomResourceCleaner::CollectPreloadResources(int32_t playerDataID, int32_t weaponTemplateID, bool loadSkill,
                                                        int32_t roomID, bool isPassed) {
    using C = PreloadResourceCollector;
    // Paths of the previous room must go first, or they would still count as wanted; the
    // always-keep sets stay as they are.
    C::Clear(false);
    C::CollectPlayer(playerDataID, loadSkill);
    // The player data id stands for the character data id of the weapon's effects.
    C::CollectWeapon(playerDataID, weaponTemplateID, loadSkill);
    // A passed room skips the AI data, so monsters and their skills and effects are neither
    // collected nor protected from ClearUnusedResources, unless something else names the same
    // paths.
    if (!isPassed) {
        if (auto info = AIPreloadManager::Instance().PreLoadAIData(roomID, false)) {
            // The count is not needed: a path has to be named only once, however many monsters of
            // the kind appear.
            for (const auto& [monsterId, count] : info->Monster2Count()) C::CollectMonster(monsterId, loadSkill);
            // These skills come without a character, so id 0 is passed. Special faces then apply
            // only where an entry names character 0.
            for (int32_t skillId : info->SkillSet()) C::CollectSkillGFX(0, skillId);
            for (int32_t gfxId : info->GfxSet()) C::CollectGFX(0, gfxId, false);
        }
    }
    C::CollectRoom(roomID, isPassed);
}

// Removes every pool entry whose key is in neither variant of the matching set. If the sets are
// empty when this runs, no key is wanted and all the listed entries go.
void SwitchRoomResourceCleaner::ClearUnusedResources() {
    using C = PreloadResourceCollector;
    // Each pass lists what to drop before dropping it: no pool changes while it is read.
    auto unused = [](std::vector<std::string> keys, bool (*wanted)(const std::string&)) {
        std::vector<std::string> out;
        // The test has to come before the move, since a moved-from key could no longer be looked
        // up.
        for (auto& key : keys)
            if (!wanted(key)) out.push_back(std::move(key));
        return out;
    };
    auto& models = Character::CharacterModelManager::Instance();
    // Models and gfx pools are checked against the prefab sets, where CollectModel and CollectGFX
    // put their paths; only the resource items use the item sets.
    for (const auto& path : unused(models.GetAllKeys(), &C::ContainsResourcePrefabPath)) models.RemovePool(path);
    for (const auto& path : unused(GfxEffectGameObjectPools::GetAllKeys(), &C::ContainsResourcePrefabPath))
        GfxEffectGameObjectPools::RemovePool(path);
    for (const auto& path : unused(VantorEngine::ResourceNodePool::GetResourceItemKeys(), &C::ContainsResourceItemPath))
        VantorEngine::ResourceNodePool::RemoveResourceItem(path);
    for (const auto& path : unused(VantorEngine::ResourceNodePool::GetResourcePrefabKeys(), &C::ContainsResourcePrefabPath))
        VantorEngine::ResourceNodePool::RemoveResourcePrefab(path);
}

}  // namespace Client
