/*
 * Gives Lua access to the preload path sets, the Collect methods that fill them and the cleaner
 * that works from them. The four sets are static members of PreloadResourceCollector, so whatever
 * a script assigns or collects is the same state that Preload, the Contains methods and the
 * cleaner read. Scripts see each set as a plain list, converted on reading by ListOf and on
 * writing by Assign.
 */
#include "assets/lua/AssetsLua.h"
#include "assets/preload/PreloadResourceCollector.h"
#include "assets/resource/ResourcePools.h"

namespace VantorEngine {

namespace {

using Client::PathSet;

// A path set as the scripts see it: a list; assigning one replaces the set.
std::vector<std::string> ListOf(const PathSet& set) { return set.Items(); }
// Takes the whole new content, not additions: assigning {"a", ""} to a set that holds "b" leaves
// just "a". Empty strings are skipped, so the sets keep the same no-empty-path rule that the
// collector applies to its own additions.
void Assign(PathSet& set, const std::vector<std::string>& paths) {
    // Clearing has to come first, or the old paths would survive the assignment.
    set.Clear();
    for (const auto& path : paths)
        if (!path.empty()) set.Add(path);
}

}  // namespace

void RegisterPreloadLua(Platform::Lua::Registrar& r) {
    using C = Client::PreloadResourceCollector;
    namespace SD = StaticData;
    // ListOf returns its vector by value, so changing a list that was read does not touch the set;
    // a script has to assign the list back. CollectGFX, CollectRoom and CollectAlwaysKeepResources
    // are overloaded, and a bare member address would be ambiguous there, so lambdas with explicit
    // parameter types pick the overload. Both forms share one script name, and a new overload
    // needs its own lambda too. Preload has a lambda for another reason: it receives a shared_ptr,
    // which holds the preloader for the length of the call, and hands on the raw pointer.
    r.Class<C>("PreloadResourceCollector")
        .StaticProperty("_resourceItemNodePoolPaths", [] { return ListOf(C::_resourceItemNodePoolPaths); },
                        [](const std::vector<std::string>& v) { Assign(C::_resourceItemNodePoolPaths, v); })
        .StaticProperty("_resourcePrefabNodePoolPaths", [] { return ListOf(C::_resourcePrefabNodePoolPaths); },
                        [](const std::vector<std::string>& v) { Assign(C::_resourcePrefabNodePoolPaths, v); })
        .StaticProperty("_resourceItemNodePoolPaths_AlwaysKeep",
                        [] { return ListOf(C::_resourceItemNodePoolPaths_AlwaysKeep); },
                        [](const std::vector<std::string>& v) { Assign(C::_resourceItemNodePoolPaths_AlwaysKeep, v); })
        .StaticProperty("_resourcePrefabNodePoolPaths_AlwaysKeep",
                        [] { return ListOf(C::_resourcePrefabNodePoolPaths_AlwaysKeep); },
                        [](const std::vector<std::string>& v) { Assign(C::_resourcePrefabNodePoolPaths_AlwaysKeep, v); })
        .StaticMethod("CollectResourceItem", &C::CollectResourceItem)
        .StaticMethod("CollectResourceItems", &C::CollectResourceItems)
        .StaticMethod("CollectResourcePrefab", &C::CollectResourcePrefab)
        .StaticMethod("CollectResourcePrefabs", &C::CollectResourcePrefabs)
        .StaticMethod("CollectModel", &C::CollectModel)
        .StaticMethod("CollectGFX", [](const std::string& path, bool keep) { C::CollectGFX(path, keep); })
        .StaticMethod("CollectGFX", [](int32_t character, int32_t gfx, bool keep) { C::CollectGFX(character, gfx, keep); })
        .StaticMethod("CollectFace", &C::CollectFace)
        .StaticMethod("CollectEffectList", &C::CollectEffectList)
        .StaticMethod("CollectEffects", &C::CollectEffects)
        .StaticMethod("CollectEffect", &C::CollectEffect)
        .StaticMethod("CollectBuff", &C::CollectBuff)
        .StaticMethod("CollectSkillGFX", &C::CollectSkillGFX)
        .StaticMethod("CollectSkillListGFX", &C::CollectSkillListGFX)
        .StaticMethod("CollectSkillIDCollections", &C::CollectSkillIDCollections)
        .StaticMethod("CollectPassiveSkillGFX", &C::CollectPassiveSkillGFX)
        .StaticMethod("CollectPassiveSkillListGFX", &C::CollectPassiveSkillListGFX)
        .StaticMethod("CollectCharacter", &C::CollectCharacter)
        .StaticMethod("CollectCharacterGFX", &C::CollectCharacterGFX)
        .StaticMethod("CollectPlayer", &C::CollectPlayer)
        .StaticMethod("CollectPlayerGFX", &C::CollectPlayerGFX)
        .StaticMethod("CollectMonster", &C::CollectMonster)
        .StaticMethod("CollectWeapon", &C::CollectWeapon)
        .StaticMethod("CollectActionGFXMeta", &C::CollectActionGFXMeta)
        .StaticMethod("CollectNPC", &C::CollectNPC)
        .StaticMethod("CollectNPCs", &C::CollectNPCs)
        .StaticMethod("CollectRoom", [](int32_t room, bool passed) { C::CollectRoom(room, passed); })
        .StaticMethod("CollectRoom",
                      [](const std::shared_ptr<SD::RoomTemplate>& room, bool passed) { C::CollectRoom(room, passed); })
        .StaticMethod("CollectMetroneme", &C::CollectMetroneme)
        .StaticMethod("CollectResources", &C::CollectResources)
        .StaticMethod("CollectAlwaysKeepResources",
                      [](const Client::PathArray& items, const Client::PathArray& prefabs) {
                          C::CollectAlwaysKeepResources(items, prefabs);
                      })
        .StaticMethod("CollectAlwaysKeepResources", [](int32_t character) { C::CollectAlwaysKeepResources(character); })
        .StaticMethod("ContainsResourceItemPath", &C::ContainsResourceItemPath)
        .StaticMethod("ContainsResourcePrefabPath", &C::ContainsResourcePrefabPath)
        .StaticMethod("Clear", &C::Clear)
        .StaticMethod("Preload", [](const std::shared_ptr<ResourcePreloader>& p) { C::Preload(p.get()); })
        .StaticMethod("PrintAllResourcePaths", &C::PrintAllResourcePaths)
        .End();
    using S = Client::SwitchRoomResourceCleaner;
    // The order matters to scripts: CollectPreloadResources fills the sets for the coming room,
    // and ClearUnusedResources then removes the pool entries that those sets do not name.
    r.Class<S>("SwitchRoomResourceCleaner")
        .StaticMethod("CollectPreloadResources", &S::CollectPreloadResources)
        .StaticMethod("ClearUnusedResources", &S::ClearUnusedResources)
        .End();
}

}  // namespace VantorEngine
