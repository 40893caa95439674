/*
 * Keeps the buffs of one owner: it decides whether a buff may be added, ticks the list, and tracks
 * which buff holds each ID and group. The list _buffs shares ownership, while the ID and group
 * maps hold plain pointers that are set when a buff starts and erased when it finishes. Finishing
 * and removal are separate steps, so a finished buff remains listed until a Tick collects it.
 * Buffs may be added while the list is being walked, and two flags on each buff limit how far that
 * can chain.
 */
#include "skills/BuffProcessor.h"

#include <algorithm>
#include <any>

#include "app/EventManager.h"
#include "characters/Character.h"
#include "characters/CharacterModel.h"
#include "engine/Console.h"
#include "engine/RecyclableManager.h"
#include "platform/Format.h"
#include "platform/Prefetch.h"
#include "skills/ISkillActor.h"
#include "skills/SkillMessages.h"
#include "staticdata/ConfigManager.h"
#include "staticdata/DataClasses.h"

namespace Client::Skill {

int BuffProcessor::_uniqueIDGenerator = 1;

BuffProcessor::~BuffProcessor() = default;

int BuffProcessor::GenerateUniqueID() {
    // With a MaxUniqueID of 5 the numbers run 1, 2, 3, 4 and then 1 again. The result stays above
    // 0, which Buff::Init needs to tell a given ID from a request for one.
    if (_uniqueIDGenerator == MaxUniqueID) _uniqueIDGenerator = 1;
    return _uniqueIDGenerator++;
}

bool BuffProcessor::AddBuff(int buffID, ISkillActor* source, float buffTime) {
    std::shared_ptr<Buff> buff = _AddBuffInternal(buffID, source, buffTime, 0.0f, false);
    if (!buff) return false;
    // An overlap may have returned the buff that was already there. If it is running, its own
    // guard makes this Start do nothing, and the caller still gets true.
    buff->Start(false);
    return true;
}

bool BuffProcessor::RestoreBuff(int buffID, float buffTime, float buffCurrTime, int overlapNum,
                                const Buff::SavedLayers* buffStatusList) {
    // The owner stands in as the source, and overlap handling is skipped so that the saved buff
    // gets an instance of its own.
    std::shared_ptr<Buff> buff = _AddBuffInternal(buffID, Owner, buffTime, buffCurrTime, true);
    if (!buff) return false;
    buff->Restore(overlapNum, buffStatusList);
    return true;
}

std::shared_ptr<Buff> BuffProcessor::_AddBuffInternal(int buffID, ISkillActor* source, float buffTime,
                                                      float buffCurrTime, bool ignoreOverlap) {
    if (!Owner || !Owner->IsActive()) return nullptr;
    float remaining = -1.0f;
    // A negative buffTime means no limit and leaves remaining at -1. Otherwise 10 with 4 spent
    // leaves 6, while 10 with 10 spent is refused as already over.
    if (buffTime >= 0) {
        remaining = buffTime - buffCurrTime;
        if (remaining <= 0) return nullptr;
    }
    auto t = StaticData::TemplateManager::Instance().GetTemplate<StaticData::BuffTemplate>(buffID, true);
    if (!t || !_AddBuffPreCheck(*t)) return nullptr;
    if (!ignoreOverlap) {
        if (auto kept = _HandleBuffOverlap(*t, remaining)) return kept;
    }
    auto buff = VantorEngine::RecyclableManager::Instance().Reuse<Buff>();
    buff->Init(this, Owner, source, t, buffTime, buffCurrTime, -1, 0);
    // Announced before it is listed and started.
    EventManager::Trigger(EventType::Character_AddBuff, std::any(buff));
    buff->_addedInWalk = _walking != nullptr;
    // A buff that ends within the frame and adds one that does the same would chain for ever at
    // frames longer than their time: the third link waits for the next walk.
    buff->_waitsForNextWalk = _walking && _walking->_addedInWalk;
    _buffs.push_back(buff);
    return buff;
}

bool BuffProcessor::_AddBuffPreCheck(const StaticData::BuffTemplate& t) const {
    if (t.statuses) {
        const int resist = static_cast<int>(Owner->GetVariableValue(AttributeType::ResistStun));
        for (const auto& s : *t.statuses) {
            auto stun = std::dynamic_pointer_cast<StaticData::StunStatusTemplate>(s);
            // One stun that the owner resists rejects the whole buff. Resistance is cut to a whole
            // number first: 2.9 counts as 2, which stops levels up to 2 and lets 3 through.
            if (stun && resist >= static_cast<int>(stun->stunLevel)) return false;
        }
    }
    if (t.buffGroup > 0) {
        auto it = _buffGroupMap.find(t.buffGroup);
        // A lower priority is refused, while an equal or higher one passes and ends the group's
        // present buff when it starts.
        if (it != _buffGroupMap.end() && t.buffPriority < it->second->Template->buffPriority) return false;
    }
    if (_ImmuneBuffIDMap.count(t.ID)) return false;
    if (t.buffGroup > 0 && _ImmuneBuffGroupIDMap.count(t.buffGroup)) return false;
    return true;
}

std::shared_ptr<Buff> BuffProcessor::_HandleBuffOverlap(const StaticData::BuffTemplate& t, float remaining) {
    auto it = _buffIDMap.find(t.ID);
    if (it == _buffIDMap.end()) return nullptr;
    Buff* old = it->second;
    // The map holds a plain pointer, so the list is searched for the shared one the caller needs.
    // Null tells the caller to make a new buff.
    auto shared = std::find_if(_buffs.begin(), _buffs.end(), [old](const auto& b) { return b.get() == old; });
    if (shared == _buffs.end()) return nullptr;
    switch (t.overlapType) {
        case BuffOverlapType::Refresh: old->RefreshBuffToTime(remaining); return *shared;
        case BuffOverlapType::Discard: return *shared;
        case BuffOverlapType::Overlap:
            VantorEngine::Console::Log(Platform::Format(Messages::BuffNeedOverlay, t.ID));
            return *shared;
        default: return nullptr;  // a new buff replaces the old one when it starts
    }
}

bool BuffProcessor::HasBuff(BuffCategory category) const {
    return std::any_of(_buffs.begin(), _buffs.end(),
                       [category](const auto& b) { return b->Template && b->Template->category == category; });
}

void BuffProcessor::RemoveBuff(int buffID, bool, bool isDispel) {
    auto it = _buffIDMap.find(buffID);
    // Finish leads back to OnBuffFinished, which erases this map entry, so the iterator must not
    // be used afterwards. The buff itself stays in _buffs.
    if (it != _buffIDMap.end()) it->second->Finish(isDispel);
}

template <class F>
void BuffProcessor::_Walk(F each) {
    // Walks can nest, as finishing a buff may run effects that remove others. The outer walk's
    // current buff is put back on the way out, and the flags are cleared only when the outermost
    // walk ends; sooner would let waiting buffs back in.
    struct Depth {
        BuffProcessor& p;
        Buff* outer;
        explicit Depth(BuffProcessor& processor) : p(processor), outer(processor._walking) { ++p._walkDepth; }
        // Restored on a throw too: the frame's entry point catches it and the game goes on.
        ~Depth() {
            p._walking = outer;
            if (--p._walkDepth == 0) {
                for (const auto& b : p._buffs) b->_addedInWalk = b->_waitsForNextWalk = false;
            }
        }
    } depth(*this);
    // The size is read again on each round, and the buff is held by a copied pointer, because an
    // addition during the call may move the vector's storage.
    for (size_t i = 0; i < _buffs.size(); ++i) {
        std::shared_ptr<Buff> b = _buffs[i];
        _walking = b.get();
        if (!each(b)) return;
    }
}

void BuffProcessor::RemoveBuff(BuffCategory category, bool removeOne, bool isDispel) {
    _Walk([&](const std::shared_ptr<Buff>& b) {
        if (b->_waitsForNextWalk) return true;
        // Categories are matched as bit masks: a request of 6 finds buffs of category 2 or 4,
        // since either shares a bit with it.
        if (!b->Template || (static_cast<int>(b->Template->category) & static_cast<int>(category)) == 0) return true;
        b->Finish(isDispel);
        // The first match ends the walk even when it had already finished.
        return !removeOne;
    });
}

void BuffProcessor::RemoveAllBuff(bool isDispel) {
    _Walk([isDispel](const std::shared_ptr<Buff>& b) {
        // Finishes the buffs but leaves them in the list; callers that want them gone follow up
        // with a Tick.
        if (!b->_waitsForNextWalk) b->Finish(isDispel);
        return true;
    });
}

void BuffProcessor::Prefetch(int stage) const { Platform::PrefetchFirst(_buffs, stage); }

void BuffProcessor::Tick(float deltaTime) {
    _toRemoveBuffs.clear();
    // By index: buffs added during the walk are reached by it.
    _Walk([this, deltaTime](const std::shared_ptr<Buff>& b) {
        if (!b->IsStarted()) {
            // Collected only if it had already finished when the walk reached it. A buff whose
            // time runs out in this very tick is therefore removed on a later one.
            _toRemoveBuffs.push_back(b);
        } else if (!b->_waitsForNextWalk) {
            b->Tick(deltaTime);
        }
        return true;
    });
    _RemoveBuffs();
}

void BuffProcessor::_RemoveBuffs() {
    for (const auto& b : _toRemoveBuffs) {
        auto it = std::find(_buffs.begin(), _buffs.end(), b);
        if (it != _buffs.end()) _buffs.erase(it);
        // Recycled after leaving the list, so the processor doesn't walk an instance that is ready
        // for reuse.
        VantorEngine::RecyclableManager::Instance().Recycle(b);
    }
    _toRemoveBuffs.clear();
}

void BuffProcessor::OnDead(bool isPlayer) {
    // A player can be revived and keeps its buffs.
    if (isPlayer) return;
    RemoveAllBuff(false);
    // A tick of no length gathers the buffs finished above and removes them now, not on a later
    // frame.
    Tick(0.0f);
}

void BuffProcessor::OnDestroy() {
    RemoveAllBuff(false);
    Tick(0.0f);
}

// Drops the records without calling Finish, so no finish effects run and no statuses are taken off
// here; OnDestroy is the path that does that.
void BuffProcessor::Reset() {
    _toRemoveBuffs.clear();
    _buffs.clear();
    _buffGroupMap.clear();
    _buffIDMap.clear();
    _ImmuneBuffIDMap.clear();
    _ImmuneBuffGroupIDMap.clear();
}

namespace {

// Keeps a count per ID because several buffs can grant the same immunity. Two buffs that list 7
// bring it to 2; when one ends it falls to 1 and the immunity holds, and the second erases the
// entry. The erase matters, since the pre-check tests only for presence.
void Count(std::map<int, int>& map, const StaticData::Array<int32_t>& ids, int delta) {
    if (!ids) return;
    for (int id : *ids) {
        auto it = map.find(id);
        if (delta > 0) {
            if (it == map.end()) map[id] = 1; else ++it->second;
        } else if (it != map.end()) {
            if (it->second <= 1) map.erase(it); else --it->second;
        }
    }
}

}  // namespace

void BuffProcessor::OnBuffStarted(Buff* buff) {
    const auto& t = *buff->Template;
    // Finishing the old buff erases its entry through OnBuffFinished, so the new pointer is stored
    // by a fresh lookup below and not through the iterator.
    if (auto it = _buffIDMap.find(t.ID); it != _buffIDMap.end() && it->second != buff) it->second->Finish(false);
    // Looked up only now, as the buff finished above may have held this group too and has then
    // left the map.
    if (auto it = _buffGroupMap.find(t.buffGroup); it != _buffGroupMap.end() && it->second != buff) {
        it->second->Finish(false);
    }
    _buffIDMap[t.ID] = buff;
    if (t.buffGroup > 0) _buffGroupMap[t.buffGroup] = buff;
    Count(_ImmuneBuffIDMap, t.immuneBuffIDs, 1);
    Count(_ImmuneBuffGroupIDMap, t.immuneBuffGroupIDs, 1);
}

void BuffProcessor::OnBuffFinished(Buff* buff) {
    const auto& t = *buff->Template;
    // The entry is erased only if it still points to this buff; otherwise it belongs to another
    // one with the same ID and must stay.
    if (auto it = _buffIDMap.find(t.ID); it != _buffIDMap.end() && it->second == buff) _buffIDMap.erase(it);
    if (auto it = _buffGroupMap.find(t.buffGroup); it != _buffGroupMap.end() && it->second == buff) {
        _buffGroupMap.erase(it);
    }
    Count(_ImmuneBuffIDMap, t.immuneBuffIDs, -1);
    Count(_ImmuneBuffGroupIDMap, t.immuneBuffGroupIDs, -1);
}

void BuffProcessor::PlayGfxGroup(int groupID) {
    if (groupID <= 0) return;
    if (auto it = _gfxGroupMap.find(groupID); it != _gfxGroupMap.end()) {
        // Buffs that share a group share one set of graphics: the first creates it, and later ones
        // only raise the count.
        ++it->second.refNum;
        return;
    }
    auto t = StaticData::TemplateManager::Instance().GetTemplate<StaticData::BuffGfxGroupTemplate>(groupID, true);
    auto* c = dynamic_cast<Character::Character*>(Owner);
    if (!t || !c || !t->groupGfx) return;
    // The entry is made after the checks, so a group without usable data leaves nothing behind for
    // StopGfxGroup to count down.
    GfxGroup& group = _gfxGroupMap[groupID];
    group.refNum = 1;
    for (const auto& gfx : *t->groupGfx) {
        if (!gfx || gfx->gfxPath.empty()) continue;
        group.createdGfxs.push_back(Buff::PlayActorGfx(c->Model.get(), *gfx));
    }
}

void BuffProcessor::StopGfxGroup(int groupID) {
    if (groupID <= 0) return;
    auto it = _gfxGroupMap.find(groupID);
    if (it == _gfxGroupMap.end()) return;
    // With two buffs using the group the first stop lowers the count from 2 to 1 and returns; the
    // second reaches 0 and ends the graphics.
    if (--it->second.refNum >= 1) return;
    for (const UniqueGfxRef& gfx : it->second.createdGfxs) Buff::FinishGfx(gfx);
    _gfxGroupMap.erase(it);
}

const BuffProcessor::GfxGroup* BuffProcessor::FindGfxGroup(int groupID) const {
    auto it = _gfxGroupMap.find(groupID);
    return it == _gfxGroupMap.end() ? nullptr : &it->second;
}

}  // namespace Client::Skill
