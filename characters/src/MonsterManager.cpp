/*
 * Spawns monsters from templates and keeps them registered in parallel: a live list, an instance
 * list, maps by group and template, lists of bosses, summons and considered monsters, and a cell
 * index by x. SpawnMonster fills these; _OnRemoveMonster undoes all but the instance list, which
 * OnCharacterDestroy clears afterwards. Placement works on a grid whose cell length comes from
 * SceneConfig. Position queries go through cached answers first, then the index, then an exact
 * distance test. Bulk kills and destructions walk copies, because each one changes the lists being
 * walked.
 */
#include "characters/MonsterManager.h"

#include <algorithm>
#include <cmath>

#include "characters/CharacterManager.h"
#include "characters/CharacterMessages.h"
#include "encounters/TreeAgentManager.h"
#include "encounters/ai/MetronomeMonsterAgent.h"
#include "encounters/stage/AIInterface.h"
#include "encounters/stage/StageUtility.h"
#include "engine/Console.h"
#include "platform/Random.h"
#include "platform/scene/Transform.h"
#include "skills/BuffProcessor.h"
#include "skills/SkillActorWrapper.h"
#include "staticdata/ConfigManager.h"
#include "staticdata/DataClasses.h"

namespace Client::Character {

namespace {

using Skill::BuffCategory;
using Skill::CampType;
using Skill::CharacterType;

// Removes the first match only and keeps the order of the rest; a value that is absent is no
// error, which lets the removal code call this on lists the monster may never have joined.
template <class L, class V>
bool EraseFirst(L& list, const V& value) {
    auto it = std::find(list.begin(), list.end(), value);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

// An emptied list is removed with its key, so lookups treat a group whose monsters are all gone
// like one that never existed.
void RemoveFromMap(VantorEngine::SlotDictionary<int, MonsterManager::MonsterList>& map, int key,
                   const MonsterManager::MonsterPtr& monster) {
    auto* list = map.Find(key);
    if (!list) return;
    EraseFirst(*list, monster);
    if (list->empty()) map.Remove(key);
}

void AddToMap(VantorEngine::SlotDictionary<int, MonsterManager::MonsterList>& map, int key,
              const MonsterManager::MonsterPtr& monster) {
    if (auto* list = map.Find(key)) {
        list->push_back(monster);
        return;
    }
    map.Add(key, MonsterManager::MonsterList{monster});
}

// One shared bit is enough, so a combined type matches each flag it contains; a flag of 0 matches
// nothing.
bool HasFlag(CharacterType type, CharacterType flag) {
    return (static_cast<int>(type) & static_cast<int>(flag)) != 0;
}

Platform::Quaternion Yaw(float degrees) { return Platform::Quaternion::Euler(0.0f, degrees, 0.0f); }

// An owner that is gone or dead summons nothing.
std::shared_ptr<Character> LiveCharacter(std::int64_t id) {
    auto c = CharacterManager::Instance().GetCharacter(id);
    return c && !c->IsDead() && !c->IsDisposed() ? c : nullptr;
}

}  // namespace

// Grid.
float MonsterManager::GetNormalX(float v) { return v < 0 ? std::floor(v) : std::ceil(v); }

// Rounds x away from zero, then the cast cuts the quotient toward zero, which makes cells
// symmetric around 0. With a grid of 2, 2.3 becomes 3, then 1.5, then cell 1; -2.3 becomes -3,
// then -1.5, then cell -1.
int MonsterManager::GetGridIndex(const Platform::Vector3& pos) {
    auto scene = StaticData::ConfigManager::Instance().GetConfig<StaticData::SceneConfig>();
    return static_cast<int>(GetNormalX(pos.x) / _GridLength(scene.get()));
}

// The negated comparison also sends a NaN length to the fallback, since NaN > 0 is false.
float MonsterManager::_GridLength(const StaticData::SceneConfig* scene) {
    // No config has been reported by the spawn already; a cell of 1 keeps the arithmetic finite.
    if (!scene || !(scene->GridLength > 0)) return 1.0f;
    return scene->GridLength;
}

// Whole-number stride for the loops in GetRandomBornPos: 2.5 gives 2, while 0.5 truncates to 0, is
// reported and becomes 1.
int MonsterManager::_GridStep(float gridLength) {
    const int step = static_cast<int>(gridLength);
    if (step >= 1) return step;
    // The walks would never end.
    VantorEngine::Console::LogDesinerError(Platform::Format(Messages::MonsterGridLengthTooSmall, gridLength));
    return 1;
}

// Pool.
MonsterManager::MonsterPtr MonsterManager::GetMonster() { return _monsterPool.Use(); }

// Reset runs before Recycle, so the monster is already reset when the pool can hand it out again.
void MonsterManager::PutMonster(const MonsterPtr& monster) {
    if (!monster) return;
    monster->Reset();
    _monsterPool.Recycle(monster);
}

// Spawning.
MonsterManager::MonsterPtr MonsterManager::SpawnMonster(int monsterID, Platform::Vector3 pos, int groupid,
                                                        std::int64_t ownerId, bool limitedRange) {
    auto monsterTemplate = StaticData::TemplateManager::Instance().GetTemplate<StaticData::MonsterTemplate>(monsterID);
    if (!monsterTemplate) return nullptr;

    CampType camp = CampType::Monster;
    std::shared_ptr<Character> owner;
    // -1 means no owner. Otherwise the owner must be alive, and its camp passes to the monster,
    // which decides below whether it gets a behaviour tree and whether it is put on the considered
    // list.
    if (ownerId != -1) {
        owner = LiveCharacter(ownerId);
        if (!owner) return nullptr;
        camp = owner->GetCampType();
    }
    // Read before anything is made, so a missing config leaves nothing half spawned.
    auto scene = StaticData::ConfigManager::Instance().GetConfig<StaticData::SceneConfig>();
    if (!scene) {
        VantorEngine::Console::LogDesinerError(Platform::Format(Messages::MonsterNoSceneConfig, monsterID));
        return nullptr;
    }

    StageUtility& stage = StageUtility::Instance();
    // Only x is held between the borders, and this happens before the rounding below.
    if (limitedRange) {
        if (pos.x < stage.LeftBorder) {
            pos.x = stage.LeftBorder;
        } else if (pos.x > stage.RightBorder) {
            pos.x = stage.RightBorder;
        }
    }

    std::shared_ptr<Character> character = CharacterManager::Instance().Spawn();
    MonsterPtr monster = GetMonster();
    monster->SetCharacter(character);
    monster->Reset(monsterID, camp);
    monster->GroupId = groupid;

    const Platform::Vector3 rolePos = GetRolePostion();
    const float grid = _GridLength(scene.get());
    // Rounds to whole units, as the trees expect; random born positions are on the grid already.
    pos.x = grid * (std::round(pos.x) / grid);
    // The jitter touches depth only and comes after x is settled, so grid cells and the index,
    // which use x alone, are not affected.
    pos.z += Platform::Random::Range(-0.25f, 0.25f);
    character->SetPosition(pos);
    // The facing depends on the side of the role; a monster exactly level with it is treated as
    // standing on the right.
    character->SetRotation(Yaw(pos.x >= rolePos.x ? -90.0f : 90.0f));

    const float bpm = AIInterface::GetBpm();
    // Turns a distance per beat into a speed per second: at 120 bpm a beat lasts 0.5 s, so a
    // configured 2 becomes 4. The addition starts at 0 and the ratio at 1.
    character->characterData.MoveSpeed->Redefine(scene->MonsterMoveSpeed / (60.0f / bpm), 0.0f, 1.0f);
    character->Tick(0.0f);

    // Only the Monster camp is driven by a tree. The flag passed along is true when the monster
    // stands left of the role, and false when level with it. An empty tree name leaves the monster
    // without an agent.
    if (camp == CampType::Monster) {
        const std::string& tree = monsterTemplate->ai.str();
        if (!tree.empty()) {
            character->agent = TreeAgentManager::Instance().Add<MetronomeMonsterAgent>(
                AIAgentType::Monster, tree, std::any(AIMonsterInfo{monster, pos.x < rolePos.x}));
        } else {
            character->agent = nullptr;
        }
    }

    _monsterList.push_back(monster);
    // The index holds raw pointers and owns nothing, so an entry must go when the monster leaves
    // the live list; _OnRemoveMonster does both. The position is read back from the character,
    // after it was placed and ticked.
    _cells.Add(monster.get(), character.get(), character->GetActorPosition().x);
    _instanceMonsters.push_back(monster);
    AddToMap(_groupId2Monsters, groupid, monster);
    AddToMap(_templateId2Monsters, monsterID, monster);

    // One hidden double of the role, shared by all elite monsters and used by CastEliteSkill. It
    // is made only while none exists. Without a role nothing is stored, so the next elite spawn
    // tries again.
    if (monsterTemplate->elite && !_elite) {
        const auto& role = Role();
        if (!role) {
            VantorEngine::Console::LogWarning(Messages::MonsterNoRoleForElite, monsterID);
        } else {
            _elite = CharacterManager::Instance().Spawn();
            _elite->Reset(role->DataTemplate(), CampType::Self, CharacterType::Monster);
            _elite->SetStealth(true);
            _elite->SetSkillInvisible(true);
        }
    }
    const CharacterType type = monsterTemplate->characterType;
    // The counter goes up at spawn and is not lowered when the boss is removed; IsBossDead needs
    // it to tell "no boss yet" from "all bosses gone".
    if (type == CharacterType::Boss) {
        _bossList.push_back(monster);
        ++_bossesSpawned;
    }
    // Summons that took another camp from their owner stay out of this list, as do traps,
    // breakables and NPCs.
    if (camp == CampType::Monster && type != CharacterType::Trap && type != CharacterType::Breakable &&
        type != CharacterType::Npc) {
        _considerMonsterlist.push_back(monster);
    }
    // The link is made in both directions, and only once the monster is fully registered.
    if (owner) {
        owner->AddSummoner(monster);
        monster->SetOwner(owner);
        _summonList.push_back(monster);
    }
    return monster;
}

// Returns a reference to the shared _tempMonsters, which the next call clears; a caller that keeps
// or walks the result while more groups may spawn must copy it. ownerId only supplies a position,
// while rootOwnerId becomes the owner and gives the camp.
const MonsterManager::MonsterList& MonsterManager::SpawnMonsterGroup(int groupid, std::int64_t ownerId,
                                                                     std::int64_t rootOwnerId) {
    _tempMonsters.clear();
    auto group = StaticData::TemplateManager::Instance().GetTemplate<StaticData::MonsterGroupTemplate>(groupid);
    if (!group || !group->Monsters) return _tempMonsters;
    // The rows are read from a copy: a spawn may reload nothing, but the walk must not care.
    const auto rows = *group->Monsters;
    for (const auto& row : rows) {
        if (!row) continue;
        Platform::Vector3 pos;
        bool limited = true;
        // Only a world position may lie beyond the stage borders; the other kinds are clamped by
        // SpawnMonster. A row with an unknown kind is skipped.
        switch (static_cast<PositionType>(row->PositionType)) {
            case PositionType::Wolrd:
                pos = row->pos;
                limited = false;
                break;
            case PositionType::RelativeToRole: pos = GetRolePostion() + row->pos; break;
            case PositionType::Random: pos = GetRandomBornPos(); break;
            case PositionType::RelativeToOwner: pos = GetOwnerPos(ownerId) + row->pos; break;
            default: continue;
        }
        // A spawn can fail, for example when the template is missing or the owner is dead, so the
        // result may be shorter than the rows.
        if (MonsterPtr m = SpawnMonster(row->MonsterID, pos, groupid, rootOwnerId, limited)) _tempMonsters.push_back(m);
    }
    return _tempMonsters;
}

// Spawns the group, then overwrites attack, stun resistance and HP with values derived from the
// root owner. Existence of the root is checked here and its being alive in SpawnMonster, so a dead
// root yields an empty list and the loop does nothing.
void MonsterManager::SpawnSummonMonsters(const StaticData::SummonEffectTemplate& summonEffect, std::int64_t ownerId,
                                         std::int64_t rootOwnerId) {
    std::shared_ptr<Character> root = CharacterManager::Instance().GetCharacter(rootOwnerId);
    if (!root) return;
    const MonsterList spawned = SpawnMonsterGroup(summonEffect.monsterGroupId, ownerId, rootOwnerId);
    const CharacterData& from = root->characterData;
    for (const MonsterPtr& monster : spawned) {
        monster->SetSuicideWhenOwnerDead(summonEffect.suicideWhenOwnerDead);
        if (!summonEffect.inheritOwnerProperty || !monster->Character) continue;
        CharacterData& to = monster->Character->characterData;
        // Each derived value becomes a new base with addition 0 and ratio 1. A root minimum of 100
        // with ratio 0.5 and add 10 gives 60. Attack and HP are taken from the root's Base(), stun
        // resistance from its Value().
        to.Attack->Redefine(from.Attack->Min()->Base() * summonEffect.attackMinRatio + summonEffect.attackMinAdd, 0.0f,
                            1.0f,
                            from.Attack->Max()->Base() * summonEffect.attackMaxRatio + summonEffect.attackMaxAdd, 0.0f,
                            1.0f);
        to.ResistStun->Redefine(from.ResistStun->Value() * summonEffect.resistStunRatio + summonEffect.resistStunAdd,
                                0.0f, 1.0f);
        const float hp = from.Hp->Max()->Base() * summonEffect.hpMaxRatio + summonEffect.hpMaxAdd;
        to.Hp->Redefine(0.0f, 0.0f, 1.0f, hp, 0.0f, 1.0f, hp);
    }
}

// Picks a random free cell in three stages: near the role within maxDist, then the far zones
// beyond it, then the left border if both are full. The scratch lists hold cell numbers, not x
// values, and a result is turned back into x by multiplying with G.
Platform::Vector3 MonsterManager::GetRandomBornPos() {
    auto scene = StaticData::ConfigManager::Instance().GetConfig<StaticData::SceneConfig>();
    const float G = _GridLength(scene.get());
    const int step = _GridStep(G);
    const float minDist = scene ? scene->MonsterRandomBornMinDist : 0.0f;
    const float maxDist = scene ? scene->MonsterRandomBornMaxDist : 0.0f;
    const StageUtility& stage = StageUtility::Instance();
    const Platform::Vector3 rolePos = GetRolePostion();
    const float lo = rolePos.x - maxDist;
    const float hi = rolePos.x + maxDist;

    float L = stage.LeftBorder;
    float R = stage.RightBorder;
    // The window is cut to the role's surroundings only where that is narrower than the stage. Its
    // ends are rounded away from zero to a whole cell: with G 2 and hi 7, 3.5 becomes 4 and R
    // becomes 8.
    if (lo > L) L = G * GetNormalX(lo / G);
    if (hi < R) R = G * GetNormalX(hi / G);

    _tempindex.clear();
    _tempMonsterindex.clear();
    for (int x = static_cast<int>(L); static_cast<float>(x) <= R; x += step) {
        _tempindex.push_back(static_cast<int>(static_cast<float>(x) / G));
    }
    const int roleCell = GetGridIndex(rolePos);
    // The role's own cell goes regardless of minDist, which the next block does not cover because
    // k starts at 1.
    EraseFirst(_tempindex, roleCell);
    if (static_cast<float>(step) <= minDist) {
        // With step 2 and minDist 5, k runs over 1 and 2, so two cells on each side of the role
        // are ruled out.
        for (int k = 1; static_cast<float>(k * step) <= minDist; ++k) {
            EraseFirst(_tempindex, roleCell + k);
            EraseFirst(_tempindex, roleCell - k);
        }
    }
    // Occupied cells are taken out now and also remembered, because the far zones are collected
    // only later and need the same exclusion.
    for (const MonsterPtr& m : _monsterList) {
        const int cell = GetGridIndex(m->GetActorPosition());
        EraseFirst(_tempindex, cell);
        _tempMonsterindex.push_back(cell);
    }
    if (!_tempindex.empty()) {
        const int pick = Platform::Random::Range(0, static_cast<int>(_tempindex.size()));
        return {G * static_cast<float>(_tempindex[static_cast<size_t>(pick)]), 0.0f, 0.0f};
    }

    // Nothing free near the role: the far zones.
    for (int x = static_cast<int>(stage.LeftBorder); static_cast<float>(x) <= lo; x += step) {
        _tempindex.push_back(static_cast<int>(static_cast<float>(x) / G));
    }
    // _tempindex was empty when the far zones began, so it holds nothing but their cells. Here the
    // walk starts at hi, the right end of the role's window.
    for (int x = static_cast<int>(hi); static_cast<float>(x) <= stage.RightBorder; x += step) {
        _tempindex.push_back(static_cast<int>(static_cast<float>(x) / G));
    }
    for (int cell : _tempMonsterindex) EraseFirst(_tempindex, cell);
    if (!_tempindex.empty()) {
        const int pick = Platform::Random::Range(0, static_cast<int>(_tempindex.size()));
        return {G * static_cast<float>(_tempindex[static_cast<size_t>(pick)]), 0.0f, 0.0f};
    }
    // Last resort when each candidate is occupied: this point is returned without checking whether
    // a monster stands there.
    return {stage.LeftBorder, 0.0f, 0.0f};
}

// Removal.
void MonsterManager::_OnRemoveMonster(const MonsterPtr& monster) {
    // Null or a monster no longer live ends here, so a second removal, such as a destroy after a
    // death, changes nothing.
    if (!monster || std::find(_monsterList.begin(), _monsterList.end(), monster) == _monsterList.end()) return;
    EraseFirst(_bossList, monster);
    EraseFirst(_considerMonsterlist, monster);
    EraseFirst(_summonList, monster);
    // The keys are read from the monster itself, so GroupId and TemplateId must still be those it
    // was registered with. Resetting the monster before this point would leave it behind in the
    // maps.
    RemoveFromMap(_groupId2Monsters, monster->GroupId, monster);
    RemoveFromMap(_templateId2Monsters, monster->TemplateId(), monster);
    EraseFirst(_monsterList, monster);
    if (monster->Character) {
        _cells.Remove(monster->Character.get());
    } else {
        // Unbound while live: nothing can ask it by character any more, so rebuild.
        _cellsStale = true;
        // The monster has already left _monsterList, so the rebuild cannot bring it back.
        _cells.Clear();
        for (const MonsterPtr& m : _monsterList)
            if (m->Character) _cells.Add(m.get(), m->Character.get(), m->GetActorPosition().x);
    }
}

// A monster that died earlier is off the live list but still among the instances, so the second
// erase runs whether or not the first step found it.
void MonsterManager::OnCharacterDestroy(const MonsterPtr& monster) {
    _OnRemoveMonster(monster);
    EraseFirst(_instanceMonsters, monster);
}

bool MonsterManager::ContainsMonster(const MonsterPtr& monster) const {
    return monster && std::find(_monsterList.begin(), _monsterList.end(), monster) != _monsterList.end();
}

// Null and monsters that are no longer live are ignored.
void MonsterManager::DestroyMonster(const MonsterPtr& monster) {
    if (ContainsMonster(monster)) monster->Destroy();
}

void MonsterManager::DestroyMonsterGroup(int groupId) {
    const MonsterList* list = _groupId2Monsters.Find(groupId);
    if (!list) return;
    // Each destruction takes the monster off the group's list.
    const MonsterList snapshot = *list;
    for (const MonsterPtr& m : snapshot) m->Destroy();
}

// Only the Monster camp dies here; a summon that fights in its owner's camp is passed over.
void MonsterManager::KillAllMonsters() {
    // Each death takes the monster off the live list.
    const MonsterList snapshot = _monsterList;
    for (const MonsterPtr& m : snapshot) {
        if (m->CampType() == CampType::Monster) m->Suicide();
    }
    AIInterface::RemoveSpawnMonsterAgent();
}

// The member is emptied before Destroy runs, so a call that comes back here during the destruction
// finds no elite and returns.
void MonsterManager::_DestroyElite() {
    if (!_elite) return;
    std::shared_ptr<Character> elite = std::move(_elite);
    _elite = nullptr;
    elite->SetStealth(false);
    elite->Destroy();
}

// Walks the instances rather than the live list, and leaves out NPCs and monsters already dead.
// The loop runs over a local copy, so changes to _toDestroy or the instance list during a
// destruction cannot disturb it.
void MonsterManager::DestroyAllMonstersExceptNpc() {
    _toDestroy.clear();
    for (const MonsterPtr& m : _instanceMonsters) {
        if (!m->IsNpc() && !m->IsDead()) _toDestroy.push_back(m);
    }
    const MonsterList snapshot = _toDestroy;
    for (const MonsterPtr& m : snapshot) m->Destroy();
    _toDestroy.clear();
    _DestroyElite();
}

// Takes every instance, NPCs and dead ones included, then clears the registries for whatever the
// destructions did not take out themselves.
void MonsterManager::DestroyAllMonsters() {
    _toDestroy = _instanceMonsters;
    const MonsterList snapshot = _toDestroy;
    for (const MonsterPtr& m : snapshot) m->Destroy();
    _toDestroy.clear();
    _ClearRegistries();
    _DestroyElite();
}

// Empties lists, maps and index together so that none of them refers to a monster the others have
// lost. It destroys nothing and leaves the boss counter alone: after DestroyAllMonsters in a room
// that had a boss, IsBossDead is true.
void MonsterManager::_ClearRegistries() {
    _instanceMonsters.clear();
    _monsterList.clear();
    _bossList.clear();
    _summonList.clear();
    _considerMonsterlist.clear();
    _groupId2Monsters.Clear();
    _templateId2Monsters.Clear();
    _cells.Clear();
}

// Drops the registrations without destroying the monsters. Zero marks the grid length as unread,
// so the next position query takes it from the config again, and IsBossDead stays false until a
// boss spawns.
void MonsterManager::OnEnterRoom(int) {
    _cacheGridLength = 0.0f;
    _ClearRegistries();
    _toDestroy.clear();
    _bossesSpawned = 0;
}

// Queries.
bool MonsterManager::IsMonsterGroupAIFinished(int groupid) const {
    const MonsterList* list = _groupId2Monsters.Find(groupid);
    if (!list) return true;
    return std::all_of(list->begin(), list->end(), [](const MonsterPtr& m) { return m->IsAIFinished(); });
}

int MonsterManager::GetMonsterCount(int templateId) const {
    const MonsterList* list = _templateId2Monsters.Find(templateId);
    return list ? static_cast<int>(list->size()) : 0;
}

// Scans live monsters only, so a dead one that has left the live list is not found through its
// character.
MonsterManager::MonsterPtr MonsterManager::GetMonster(const Character* character) const {
    for (const MonsterPtr& m : _monsterList) {
        if (m->Character.get() == character) return m;
    }
    return nullptr;
}

bool MonsterManager::IsBossDead() const {
    // A boss leaves the live list at its death, so the live list alone never holds a dead one.
    return _bossesSpawned > 0 && _bossList.empty();
}

// Returns 0 when there is no boss. With several, it reads the one that spawned first among those
// still listed.
float MonsterManager::BossHpRatio() const {
    if (_bossList.empty() || !_bossList.front()->Character) return 0.0f;
    return _bossList.front()->Character->characterData.Hp->Value();
}

// side is the sign of the direction. With the role at 5 and a monster at 3, side -1 gives a
// distance of 2 and side 1 gives -2, which is skipped. On equal distances the monster spawned
// earlier wins, because the comparison is strict.
MonsterManager::MonsterPtr MonsterManager::_NearestOnSide(float side) const {
    const float roleX = GetRolePostion().x;
    MonsterPtr best;
    float bestDistance = 0.0f;
    for (const MonsterPtr& m : _monsterList) {
        if (m->CampType() != CampType::Monster) continue;
        // Distance measured toward the side; the role's own x belongs to both sides.
        const float d = (m->GetActorPosition().x - roleX) * side;
        if (d < 0) continue;
        if (!best || d < bestDistance) {
            best = m;
            bestDistance = d;
        }
    }
    return best;
}

// Characters without an index entry, such as the role, are passed over.
void MonsterManager::OnCharacterMoved(Character& character) {
    if (_cells.Contains(&character)) _cells.Move(&character, character.GetActorPosition().x);
}

// Tells whether a living monster other than a trap, breakable or NPC stands at posX, within
// 0.0001. The order matters for cost: cached answer, then a refresh of stale buckets, then the
// search.
bool MonsterManager::HasMonstersNearSpecialPos(float posX) {
    float grid = _cacheGridLength;
    if (grid == 0.0f) {
        auto scene = StaticData::ConfigManager::Instance().GetConfig<StaticData::SceneConfig>();
        grid = _GridLength(scene.get());
        // Without a config the fallback is not kept: the config may come later.
        if (scene) _cacheGridLength = grid;
    }
    // The key counts cells from the role, not from the stage origin: with grid 2 an offset of 3.2
    // becomes 4, then key 2. The same key means another place once the role has moved.
    const int key = static_cast<int>(GetNormalX(posX - GetRolePostion().x) / grid);
    if (const bool* cached = _cacheTargetPos.Find(key)) return *cached;
    if (_cellsStale) {
        // Re-reading every monster walks each one's objects; when no transform changed since
        // the last read, and characters report their own moves, every bucket still holds.
        const std::uint64_t placements = Platform::Transform::PlacementChanges();
        if (!_cellsRead || placements != _cellsReadAt) {
            // Moving within one bucket costs only a lookup, since Move returns when the key is
            // unchanged.
            for (const MonsterPtr& m : _monsterList)
                if (m->Character) _cells.Move(m->Character.get(), m->GetActorPosition().x);
            _cellsReadAt = placements;
            _cellsRead = true;
        }
        _cellsStale = false;
    }
    // The buckets only narrow down the candidates. The callback reads the current position and
    // decides, so a bucket shared with other x values does no harm.
    const bool found = _cells.AnyNear(posX, 0.0001f, [posX](Monster* m) {
        if (!m->Character || m->IsDead()) return false;
        const CharacterType type = m->Character->GetCharacterType();
        if (HasFlag(type, CharacterType::Trap) || HasFlag(type, CharacterType::Breakable) ||
            HasFlag(type, CharacterType::Npc)) {
            return false;
        }
        return std::fabs(m->GetActorPosition().x - posX) < 0.0001f;
    });
    // A negative answer is kept too, so empty cells are not searched again either.
    _cacheTargetPos.Put(key, found);
    return found;
}

const std::shared_ptr<Character>& MonsterManager::Role() const { return CharacterManager::Instance().Role(); }

Platform::Vector3 MonsterManager::GetRolePostion() const { return CharacterManager::Instance().GetRolePostion(); }

bool MonsterManager::IsRoleAlive() const {
    const auto& role = Role();
    return role && !role->IsDead();
}

Platform::Vector3 MonsterManager::GetCharacterPos(std::int64_t id) const {
    auto c = CharacterManager::Instance().GetCharacter(id);
    return c ? c->GetActorPosition() : Platform::Vector3{};
}

// An unknown owner yields the zero vector, so monsters placed relative to it are offset from the
// origin.
Platform::Vector3 MonsterManager::GetOwnerPos(std::int64_t ownerId) const {
    auto actor = Skill::SkillActorWrapper::GetSkillActor(ownerId);
    return actor ? actor->GetActorPosition() : Platform::Vector3{};
}

// Speed and stun control.
void MonsterManager::ChangeAllMonstersSpeedByBpm(float MoveSpeed, float bpm) {
    for (const MonsterPtr& m : _monsterList) {
        if (!m->Character) continue;
        auto& speed = m->Character->characterData.MoveSpeed;
        // Same conversion from beats to seconds as at spawn, but addition and ratio are carried
        // over, so speed modifiers in force survive a change of tempo.
        speed->Redefine(MoveSpeed / (60.0f / bpm), speed->Addition(), speed->Ratio());
    }
}

// Takes control buffs off the Monster camp only; summons in another camp keep theirs.
void MonsterManager::StunFinishAllMonsters() {
    for (const MonsterPtr& m : _monsterList) {
        if (m->CampType() != CampType::Monster || !m->Character) continue;
        m->Character->GetBuffProcessor()->RemoveBuff(BuffCategory::Control, false, false);
    }
}

// The double is moved to the role before the cast, so the skill starts from where the role stands.
// Nothing happens until an elite monster has caused the double to be made.
void MonsterManager::CastEliteSkill(int skillid) {
    if (!_elite) return;
    _elite->GetBuffProcessor()->RemoveBuff(BuffCategory::Control, false, false);
    _elite->SetPosition(GetRolePostion());
    _elite->CastSkill(skillid, false);
}

// Queues.
void MonsterManager::AddMonsterQueue(int roomId, const std::vector<std::pair<int, int>>& elements) {
    _monsterqueues.Set(roomId, MonsterQueue(elements.begin(), elements.end()));
}

// The monsters are reset while the lists still hold them, and the pool is destroyed after the
// lists have let go. The elite is released without the Destroy call that _DestroyElite makes.
void MonsterManager::ResetForTests() {
    for (const MonsterList* list : {&_instanceMonsters, &_monsterList}) {
        for (const MonsterPtr& m : *list) m->Reset();
    }
    _ClearRegistries();
    _toDestroy.clear();
    _tempMonsters.clear();
    _tempindex.clear();
    _tempMonsterindex.clear();
    ClearCacheTargetPos();
    _cacheGridLength = 0.0f;
    _monsterqueues.Clear();
    _elite = nullptr;
    _bossesSpawned = 0;
    _monsterPool.Destroy();
    Monster::ResetForTests();
}

}  // namespace Client::Character
