/*
 * Runs a single buff on its owner, from its first effects to its clean-up. Init must come first,
 * then Start for a new buff or Restore for a saved one; Tick releases effects as time passes, and
 * Finish undoes what was put on the owner. Statuses are held in layers, one per overlap, so that
 * OverlapNum and _createStatusList move together. The processor is told when the buff starts and
 * finishes, and a dummy actor stands in as the source of the buff's effects.
 */
#include "skills/Buff.h"

#include <cmath>

#include "characters/Character.h"
#include "characters/CharacterModel.h"
#include "engine/Console.h"
#include "skills/SkillMessages.h"
#include "engine/RecyclableManager.h"
#include "presentation/gfx/GfxManager.h"
#include "protocol/battle.pb.h"
#include "skills/BuffDummyActor.h"
#include "skills/BuffProcessor.h"
#include "skills/EffectProcessor.h"
#include "skills/SkillUtility.h"
#include "skills/Status.h"
#include "skills/StatusProcessor.h"
#include "staticdata/ConfigManager.h"
#include "staticdata/DataClasses.h"

namespace Client::Skill {

Buff::Buff() = default;

Buff::~Buff() = default;

// Puts a reused instance back to its empty state. The timer isn't touched here; Init sets it anew.
void Buff::Reset() {
    _started = false;
    SourceDummyActor = nullptr;
    _processor = nullptr;
    _owner = nullptr;
    Template = nullptr;
    _createEffectList.clear();
    _effectContainer.Reset();
    _createStatusList.clear();
    _needFinishStopGfx.clear();
    OverlapNum = 0;
    _uniqueID = 0;
}

bool Buff::Init(BuffProcessor* processor, ISkillActor* owner, ISkillActor* source,
                std::shared_ptr<StaticData::BuffTemplate> buffTemplate, float buffTime, float buffCurrTime,
                int uniqueID, int overlay) {
    // Comes before the assignments, because it would wipe the processor and owner set below.
    Reset();
    _processor = processor;
    _owner = owner;
    SourceDummyActor = BuffDummyActorManager::Instance().Spawn();
    // A null source is allowed: the dummy then keeps its blank state but still has an ID of its
    // own.
    SourceDummyActor->_CloneFrom(source);
    Template = std::move(buffTemplate);
    if (!Template) return false;
    // Total first, then the time already spent: a saved buff with buffTime 10 and buffCurrTime 4
    // goes on with 6 left.
    _effectTimer.Redefine(buffTime);
    _effectTimer.Increase(buffCurrTime);
    _effectContainer.Init(Template->effectListId);
    // Zero or less asks for a fresh ID; the generator counts from 1, so a real ID can't be
    // mistaken for the request.
    _uniqueID = uniqueID > 0 ? uniqueID : BuffProcessor::GenerateUniqueID();
    OverlapNum = overlay;
    return true;
}

void Buff::Start(bool isRestore) {
    if (_started) return;
    // Set before anything else runs, so a nested Start returns at once and a Finish reached from
    // the steps below is not ignored.
    _started = true;
    // Comes first because the processor finishes an older buff of the same ID or group here. Its
    // skills and statuses are thus removed before this buff adds its own.
    _processor->OnBuffStarted(this);
    _AddPassiveSkill();
    _PlayGfx(Template->startGfx ? &*Template->startGfx : nullptr, true);
    _processor->PlayGfxGroup(Template->gfxGroupID);
    // A restored buff gets its layers from the saved data, so making them from the template as
    // well would apply them twice.
    if (!isRestore) _CreateStatus();
    ++OverlapNum;
    // A tick of no length releases the effects due at time zero at once instead of a frame later.
    Tick(0.0f);
}

void Buff::Restore(int overlapNum, const SavedLayers* buffStatusList) {
    Start(true);
    // Start has already counted one overlap; the saved number replaces that count and isn't added
    // to it.
    OverlapNum = overlapNum;
    _RestoreStatus(buffStatusList);
}

// Effects are released first and the time moves after: with the timer at 1.0 and a deltaTime of
// 0.1, entries due up to 1.0 go out now and the timer then reads 1.1.
void Buff::Tick(float deltaTime) {
    // Due at the time reached before this tick: an entry at the very end is never released.
    _effectContainer.TriggerEffect(_effectTimer.Current(), &_triggeredEffect);
    EffectProcessor* processor = _owner ? _owner->GetEffectProcessor() : nullptr;
    for (const auto& effect : _triggeredEffect) {
        if (!processor) break;
        const int id = processor->AddEffect(effect, nullptr, SourceDummyActor.get(), false, false);
        // Only IDs above 0 are remembered, as Finish later uses them to stop the effects that are
        // still tied to this buff.
        if (id > 0) _createEffectList.push_back(id);
    }
    _triggeredEffect.clear();
    _TickNeedStopGfx();
    // Last in the tick, because Finish tears down the state the steps above work with.
    if (_effectTimer.Increase(deltaTime)) Finish(false);
}

void Buff::Finish(bool isDispel) {
    // Makes a second Finish harmless, which matters because a finished buff stays in the
    // processor's list until a later tick.
    if (!_started) return;
    _effectContainer.ResetIndex();
    if (EffectProcessor* processor = _owner ? _owner->GetEffectProcessor() : nullptr) {
        for (int id : _createEffectList) processor->StopEffect(id);
    }
    // Cleared before the statuses, skills and finish effects are handled, so code they set off
    // that calls Finish again returns at the guard.
    _started = false;
    // Takes one layer off per overlap and leaves the count at 0. With OverlapNum 3 the three
    // newest layers go, the last added first.
    while (OverlapNum >= 1) {
        _RemoveStatus();
        --OverlapNum;
    }
    _RemovePassiveSkill();
    // These effects are not entered in _createEffectList, so they outlive the buff. They need the
    // dummy as their source and so must be added before it is finished below.
    _ProcessEffect(Template->finishEffectListId);
    _PlayGfx(Template->finishGfx ? &*Template->finishGfx : nullptr, false);
    _StopNeedFinishStopGfx();
    _processor->StopGfxGroup(Template->gfxGroupID);
    if (SourceDummyActor && !SourceDummyActor->IsDead) SourceDummyActor->Finish();
    _processor->OnBuffFinished(this);
}

void Buff::TakeEffect() {
    if (Template && Template->deleteAfterTakeEffect) Finish(false);
}

void Buff::RefreshBuffToTime(float time) {
    // An endless buff is never refreshed, and a refresh never shortens a buff.
    if (!_effectTimer.IsPositiveFinity()) return;
    // A negative time makes the buff endless. Otherwise, with 3 left, a time of 5 sets it to 5,
    // while a time of 2 changes nothing.
    if (time < 0) {
        _effectTimer.Redefine(-1.0f);
    } else if (time > _effectTimer.Remain()) {
        _effectTimer.Redefine(time);
    }
}

void Buff::OverlayIncrease(float time) {
    _effectTimer.Redefine(time);
    // The effect list begins again together with the timer, so a new overlap releases its entries
    // once more.
    _effectContainer.ResetIndex();
    _CreateStatus();
    ++OverlapNum;
}

void Buff::OverlayDecrease(bool) {
    // Drops the newest layer, and the count follows, which keeps one layer per overlap.
    _RemoveStatus();
    --OverlapNum;
}

int Buff::GetID() const { return Template ? Template->ID : 0; }

// This is the ID of the dummy actor, not of the actor that cast the buff; -1 when there is no
// dummy.
std::int64_t Buff::GetSourceID() const { return SourceDummyActor ? SourceDummyActor->ID : -1; }

float Buff::GetCurrTime() const { return _effectTimer.IsPositiveFinity() ? _effectTimer.Current() : 0.0f; }

// An endless buff reports a total of -1 and a current time of 0. Fed back into a restore, the pair
// gives an endless buff again, since a negative buffTime is taken as no limit.
float Buff::GetTotalTime() const { return _effectTimer.IsPositiveFinity() ? _effectTimer.Total() : -1.0f; }

void Buff::_ProcessEffect(int effectListID) {
    if (effectListID < 1) return;
    auto list = StaticData::TemplateManager::Instance().GetTemplate<StaticData::EffectListTemplate>(effectListID, true);
    EffectProcessor* processor = _owner ? _owner->GetEffectProcessor() : nullptr;
    if (!list || !list->effects || !processor) return;
    for (const auto& effect : *list->effects) processor->AddEffect(effect, nullptr, SourceDummyActor.get(), false, false);
}

void Buff::_CreateStatus() {
    if (!Template->statuses) {
        // A buff without statuses still pushes an empty entry, so that _RemoveStatus can pop one
        // entry per overlap without taking a layer that belongs to another.
        _createStatusList.push_back(nullptr);
        return;
    }
    auto layer = std::make_unique<StatusLayer>();
    layer->reserve(Template->statuses->size());
    if (StatusProcessor* processor = _owner ? _owner->GetStatusProcessor() : nullptr) {
        for (const auto& t : *Template->statuses) {
            std::shared_ptr<Status> status = SkillUtility::CreateStatus(t);
            if (!status) continue;
            // The owner buff is set before the status is added, so the processor already sees
            // which buff it came from.
            status->SetOwnerBuff(this);
            processor->AddStatus(status, -1.0f, 0.0f);
            layer->push_back(status);
        }
    }
    _createStatusList.push_back(std::move(layer));
}

void Buff::_RemoveStatus() {
    if (_createStatusList.empty()) return;
    StatusProcessor* processor = _owner ? _owner->GetStatusProcessor() : nullptr;
    if (const auto& layer = _createStatusList.back(); layer && processor) {
        for (const auto& status : *layer) {
            // Recycled only if the processor really removed it. A status that had already left the
            // processor is not handed to the pool from here.
            if (processor->RemoveStatus(status)) VantorEngine::RecyclableManager::Instance().Recycle(status);
        }
    }
    _createStatusList.pop_back();
}

void Buff::_AddPassiveSkill() {
    auto* c = dynamic_cast<Character::Character*>(_owner);
    // The owner may be an actor that isn't a character; such an owner simply gets no passive
    // skills.
    if (!c || !Template->passiveSkillIDs) return;
    for (int id : *Template->passiveSkillIDs) c->AddPassiveSkill(id, {});
}

void Buff::_RemovePassiveSkill() {
    auto* c = dynamic_cast<Character::Character*>(_owner);
    if (!c || !Template->passiveSkillIDs) return;
    for (int id : *Template->passiveSkillIDs) c->RemovePassiveSkill(id);
}

UniqueGfxRef Buff::PlayActorGfx(IGfxActor* actor, const StaticData::BuffGfxTemplate& gfx) {
    UniqueGfxRef made = UniqueGfxUtility::CreateActorGfx(actor, gfx.gfxAttachBone.str(), gfx.gfxPath.str(), gfx.gfxTime,
                                                        gfx.offset, gfx.rotation, gfx.scale, gfx.keepLocal, false,
                                                        false, false);
    if (UniqueGfx* g = made.Get("Buff.PlayActorGfx")) g->Play(true);
    return made;
}

void Buff::FinishGfx(const UniqueGfxRef& gfx) {
    // A stale reference points to an object that has since been given to another user, and
    // finishing it would cut off that user's graphic.
    if (gfx.IsNull() || gfx.IsStale()) return;
    GfxManager::Instance().FinishUniqueGfx(gfx.Raw());
}

void Buff::_PlayGfx(const std::vector<std::shared_ptr<StaticData::BuffGfxTemplate>>* templates, bool needFinishStop) {
    auto* c = dynamic_cast<Character::Character*>(_owner);
    if (!templates || !c || !c->Model) return;
    for (const auto& t : *templates) {
        if (!t || t->gfxPath.empty()) continue;
        // Start graphics are kept by reference so that they can be ended with the buff. Finish
        // graphics are started and left to run for their gfxTime, since the buff is over by then.
        if (needFinishStop) {
            UniqueGfxRef gfx = PlayActorGfx(c->Model.get(), *t);
            if (!gfx.IsNull()) _needFinishStopGfx.push_back(std::move(gfx));
        } else {
            c->Model->CreateAndPlayGfx(t->gfxAttachBone.str(), t->gfxPath.str(), t->gfxTime, t->offset, t->rotation,
                                       t->scale, t->keepLocal, false, false);
        }
    }
}

void Buff::_TickNeedStopGfx() {
    for (size_t i = 0; i < _needFinishStopGfx.size();) {
        const UniqueGfxRef& gfx = _needFinishStopGfx[i];
        // One handed out again belongs to someone else now.
        const bool gone = gfx.IsStale();
        // The stale test comes first and short-circuits, so a reused object isn't asked whether it
        // has finished.
        if (gone || gfx.Raw()->IsFinished()) {
            if (!gone) FinishGfx(gfx);
            // The index stays put after an erase, because the next entry has moved into this
            // place. FinishGfx must come before it, as gfx refers to the element being erased.
            _needFinishStopGfx.erase(_needFinishStopGfx.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

// Also without a model: an effect left unfinished would stay in the manager's active list.
void Buff::_StopNeedFinishStopGfx() {
    for (const UniqueGfxRef& gfx : _needFinishStopGfx) FinishGfx(gfx);
    _needFinishStopGfx.clear();
}

}  // namespace Client::Skill

namespace Client::Skill {

namespace {

std::shared_ptr<Status> RestoredStatus(const RoleBattleStatusData& d) {
    // The reads below index straight into the saved arrays, so the record's completeness has to be
    // settled before the first of them.
    if (!SavedStatusIsComplete(d)) return nullptr;
    switch (static_cast<StatusType>(d.statustype())) {
        case StatusType::Attribute: {
            auto s = std::static_pointer_cast<AttributeStatus>(SkillUtility::CreateStatus(StatusType::Attribute, nullptr));
            s->Reset(static_cast<AttributeType>(d.intdata(0)), d.floatdata(0), d.floatdata(1), d.stringdata(0),
                     d.floatdata(2));
            return s;
        }
        case StatusType::Flag: {
            auto s = std::static_pointer_cast<FlagStatus>(SkillUtility::CreateStatus(StatusType::Flag, nullptr));
            s->Reset(static_cast<FlagType>(d.intdata(0)));
            return s;
        }
        case StatusType::Stun: {
            auto s = std::static_pointer_cast<StunStatus>(SkillUtility::CreateStatus(StatusType::Stun, nullptr));
            s->Reset(static_cast<StunLevel>(d.intdata(0)), d.intdata(1));
            return s;
        }
        default:
            return nullptr;
    }
}

}  // namespace

// Rebuilds the layers in saved order, one record per layer, so that later removals take them off
// newest first as they would have before saving.
void Buff::_RestoreStatus(const SavedLayers* buffStatusList) {
    if (!buffStatusList) return;
    for (const RoleBattleBuffStatusData& record : *buffStatusList) {
        // A record without statuses becomes a null layer, the same form _CreateStatus uses.
        if (record.statusdata_size() == 0) {
            _createStatusList.push_back(nullptr);
            continue;
        }
        auto layer = std::make_unique<StatusLayer>();
        layer->reserve(static_cast<size_t>(record.statusdata_size()));
        if (StatusProcessor* processor = _owner ? _owner->GetStatusProcessor() : nullptr) {
            for (const RoleBattleStatusData& d : record.statusdata()) {
                const int type = d.statustype();
                // Types outside 0 to 2 are passed over without a message; the warning below is for
                // known types whose data can't be used.
                if (type < 0 || type > 2) continue;
                std::shared_ptr<Status> status = RestoredStatus(d);
                if (!status) {
                    // Server data too short for its kind, or not finite: nothing is read past it.
                    VantorEngine::Console::LogWarning(Messages::BuffBadSavedStatus, GetID(), type);
                    continue;
                }
                status->SetOwnerBuff(this);
                processor->AddStatus(status, -1.0f, 0.0f);
                layer->push_back(status);
            }
        }
        _createStatusList.push_back(std::move(layer));
    }
}

}  // namespace Client::Skill
