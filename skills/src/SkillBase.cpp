/*
 * Holds the run that passive skills and skill blocks share: a cooldown timer, an effect timer and
 * a list of effects that become due as time passes. Start begins a run, _TickEffect hands out due
 * effects and calls Finish when the time is up. SkillBlock builds on this by deciding in its own
 * Finish whether to repeat, jump to a later block or end the owning Skill. Init must come before
 * the first run, as it loads the effect list.
 */
#include "skills/SkillBase.h"

#include <algorithm>

#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "characters/CharacterModel.h"
#include "skills/EffectProcessor.h"
#include "skills/ISkillActor.h"
#include "skills/Skill.h"
#include "staticdata/ConfigManager.h"
#include "staticdata/DataClasses.h"

namespace Client::Skill {

SkillBase::SkillBase(ISkillActor* caster, std::shared_ptr<SkillBaseData> data)
    : Caster(caster), dataTemplate(std::move(data)) {}

SkillBase::~SkillBase() = default;

void SkillBase::Init() {
    Reset();
    _effectContainer.Init(dataTemplate->effectListId);
}

void SkillBase::Reset() {
    _cdTimer.Redefine(dataTemplate->cd);
    // Marks the cooldown as over, so a freshly reset skill can be used at once.
    _cdTimer.Exceed();
    _effectTimer.Redefine(dataTemplate->effectTime);
    PerfectHit = false;
    IsEffecting = false;
    _effectContainer.Reset();
}

float SkillBase::GetCDTime() { return dataTemplate->cd; }

// Starts without checking cooldown or cost; callers that need those checks make them first.
void SkillBase::Start(bool perfectHit) {
    _cdTimer.Redefine(GetCDTime());
    _effectTimer.Redefine(dataTemplate->effectTime);
    IsEffecting = true;
    PerfectHit = perfectHit;
    _effectContainer.ResetIndex();
    const auto& d = *dataTemplate;
    Receiver = Character::CharacterManager::Instance().GetNearestOne(Caster, d.areaType, d.radius, d.range, d.height,
                                                                     d.targetType, d.targetCharacterType, false);
    // Effects due at time 0 go out within this call and not a frame later. IsEffecting must
    // already be true, or _TickEffect would return at once.
    _TickEffect(0.0f);
}

CastSkillResult SkillBase::Cast(bool perfectHit) {
    Start(perfectHit);
    Caster->OnSkillCast(this);
    return CastSkillResult::Success;
}

void SkillBase::Tick(float deltaTime) {
    _TickCD(deltaTime);
    _TickEffect(deltaTime);
}

void SkillBase::_TickEffect(float deltaTime) {
    if (!IsEffecting) return;
    // Entries due at the time reached so far, before this step's time is added.
    _effectContainer.TriggerEffect(_effectTimer.Current(), &_triggeredEffect);
    for (const auto& entry : _triggeredEffect) _AddEffect(entry, nullptr, Caster, false, PerfectHit);
    // Cleared before Finish can run, because a looping block casts itself again from there and
    // fills this same list. For that reason Finish also stays the last call.
    _triggeredEffect.clear();
    if (_effectTimer.Increase(deltaTime)) Finish();
}

void SkillBase::Finish() {
    if (!IsEffecting) return;
    // Cleared first, so that a Finish called again from the cleanup below returns at once.
    IsEffecting = false;
    _effectContainer.ResetIndex();
    _RemoveCreatedEffect();
}

void SkillBase::_AddEffect(const std::shared_ptr<StaticData::EffectTemplate>& effectData, ISkillActor* receiver,
                           ISkillActor* source, bool persistant, bool perfectHit) {
    EffectProcessor* processor = Caster->GetEffectProcessor();
    if (!processor) return;
    const int id = processor->AddEffect(effectData, receiver, source, persistant, perfectHit);
    if (id > 0) _createdEffectList.push_back(id);
}

void SkillBase::_RemoveCreatedEffect() {
    EffectProcessor* processor = Caster->GetEffectProcessor();
    std::vector<int> ids;
    ids.swap(_createdEffectList);
    if (processor) {
        for (int id : ids) processor->StopEffect(id);
    }
}

// Only compares; no mana is taken here.
bool SkillBase::CheckCost() { return Caster->GetVariableValue(AttributeType::Mp) >= dataTemplate->cost; }

CastSkillResult SkillBase::CheckCanCastSkill() {
    // Cooldown is reported before cost when both would refuse.
    if (IsCooling()) return CastSkillResult::Cooling;
    if (!CheckCost()) return CastSkillResult::MP;
    return CastSkillResult::Success;
}

void SkillBase::ForceCooling() { _cdTimer.Redefine(GetCDTime()); }

void SkillBase::RecoveryCooling(float time, float timeRatio) {
    if (_cdTimer.IsExceed()) return;
    // With 5 seconds left, a ratio of 0.2 and a time of 1 shorten the cooldown by 2.
    _cdTimer.Increase(_cdTimer.Remain() * timeRatio + time);
}

void SkillBase::RestoreSkillCooling(float cdCent) {
    _cdTimer.Reset();
    // A negative share counts as 0 and leaves the full cooldown, unlike
    // Skill::RestoreSkillCooling, which then does nothing.
    _cdTimer.Increase(_cdTimer.Total() * std::max(cdCent, 0.0f));
}

// Skill blocks.
SkillBlock::SkillBlock(ISkillActor* caster, std::shared_ptr<StaticData::SkillBlockTemplate> data, Skill* skill,
                       int index)
    : SkillBase(caster, data), Index(index), Skill_(skill), Template(std::move(data)) {}

float SkillBlock::GetCDTime() {
    return Template->cd * std::max(0.0f, 1.0f - Caster->GetVariableValue(AttributeType::CDReduction));
}

void SkillBlock::Tick(float deltaTime) {
    const float reached = _effectTimer.Current() + deltaTime;
    // The part of the step that lies beyond the block's end: at 0.95 of 1.0, a step of 0.1 leaves
    // 0.05. It must be known before _TickEffect, because Finish runs inside that call and reads
    // it.
    _overflowTime = reached > _effectTimer.Total() ? reached - _effectTimer.Total() : 0.0f;
    _TickCD(deltaTime);
    _TickEffect(deltaTime);
}

CastSkillResult SkillBlock::Cast(bool perfectHit) {
    eventCount.clear();
    // Tests the block's own cooldown and cost. On refusal nothing is started and Skill::Cast ends
    // the skill.
    const CastSkillResult result = SkillBase::CheckCanCastSkill();
    if (result != CastSkillResult::Success) return result;
    SkillBase::Cast(perfectHit);
    _PlayBlockGfx();
    return CastSkillResult::Success;
}

void SkillBlock::_PlayBlockGfx() {
    Character::Character* caster = Skill_->Caster;
    Character::CharacterModel* model = caster ? caster->Model.get() : nullptr;
    if (!model) return;
    // The block's own visual comes first, then the one built from the character: 7 for a character
    // template with ID 12 gives 1200007. A gfxId of -1 stops all visuals, and 0 leaves them
    // running.
    if (Template->gfxId >= 1) {
        model->PlayGfx(Template->gfxId, GfxPlayMode::StopAll);
    } else if (Template->characterGfxId > 0) {
        const auto& t = caster->DataTemplate();
        model->PlayGfx(Template->characterGfxId + 100000 * (t ? t->ID : 0), GfxPlayMode::StopAll);
    } else if (Template->gfxId == -1) {
        model->StopGfx(GfxController::AllEffects, GfxController::AllEffects);
    }
}

void SkillBlock::Finish() {
    Character::Character* caster = Skill_->Caster;
    const bool released = caster && caster->IsSkillHoldUp;
    // A loop block repeats until the input is released. If the new cast is refused by cooldown or
    // cost, it falls through and ends like any other block.
    if (Template->blockType == BlockType::Loop && !released) {
        // A re-cast that ends again within its own step waits at its end for the next step.
        if (_recasting) return;
        _recasting = true;
        const bool recast = Cast(Skill_->PerfectHit) == CastSkillResult::Success;
        // The time left over from the last round is spent in the new one, so rounds do not drift
        // with the frame rate. With a round of 0.1 and a step of 0.35, the second round ends
        // inside this call and the _recasting test stops the nesting there.
        if (recast) Tick(_overflowTime);
        _recasting = false;
        if (recast) return;
    } else if (Template->blockType == BlockType::Charge && released) {
        // The input was let go before the block began, so its release never came: the block
        // ends as a release would end it.
        _DoFinish();
        _TryJumpBlock(Template->chargeJumpIdx);
        return;
    }
    _DoFinish();
    _TryJumpBlock(Template->jumpIdx);
}

void SkillBlock::OnHoldUp() {
    // Other block types do not react to the release itself; a loop block sees it through
    // IsSkillHoldUp when its round ends.
    if (Template->blockType != BlockType::Charge) return;
    _DoFinish();
    _TryJumpBlock(Template->chargeJumpIdx);
}

void SkillBlock::OnEvent(int id) {
    if (!Template->eventConfigs) return;
    const int count = ++eventCount[id];
    for (const auto& config : *Template->eventConfigs) {
        // count is the number of times an event is answered per cast: with 2, the first and second
        // are handled and the third is skipped.
        if (!config || config->eventId != id || config->count < count) continue;
        if (config->effectListId >= 1) {
            auto list =
                StaticData::TemplateManager::Instance().GetTemplate<StaticData::EffectListTemplate>(config->effectListId, true);
            EffectProcessor* processor = Caster->GetEffectProcessor();
            if (list && list->effects && processor) {
                // Added straight to the processor and not recorded in the skill, so they are not
                // stopped when the skill finishes.
                for (const auto& effect : *list->effects) processor->AddEffect(effect, nullptr, Caster, false, PerfectHit);
            }
        }
        if (config->jumpIdx >= 1) {
            _DoFinish();
            _TryJumpBlock(config->jumpIdx);
            // The block has ended and another may be running, so the remaining entries no longer
            // apply.
            return;
        }
    }
}

bool SkillBlock::CanInterrupBySkill(Skill* skill) {
    if (!Template->interruptConfigs || !skill) return false;
    const float now = _effectTimer.Current();
    const int type = static_cast<int>(skill->Template->skillType);
    for (const auto& config : *Template->interruptConfigs) {
        if (!config) continue;
        if (now < config->interruptStartTime || now > config->interruptEndTime) continue;
        // The skill's type bits must all lie in the allowed mask: type 2 fits mask 6, type 8 does
        // not.
        if ((type & static_cast<int>(config->interruptType)) == type) return true;
    }
    return false;
}

void SkillBlock::Interrupt() {
    // Calls the base version, because this class's Finish could repeat the block or jump.
    SkillBase::Finish();
    Skill_->Finish();
}

void SkillBlock::_DoFinish() {
    SkillBase::Finish();
    eventCount.clear();
}

// Jumps only go forward, so a chain of them comes to an end; an index at or before this block
// finishes the skill. True means only that a jump was tried, since the next block may refuse.
bool SkillBlock::_TryJumpBlock(int jumpIdx) {
    if (Index < jumpIdx) {
        Skill_->Cast(Skill_->PerfectHit, jumpIdx);
        return true;
    }
    Skill_->Finish();
    return false;
}

void SkillBlock::_AddEffect(const std::shared_ptr<StaticData::EffectTemplate>& effectData, ISkillActor* receiver,
                            ISkillActor* source, bool persistant, bool perfectHit) {
    // Recorded by the skill and not by the block, so these effects last across jumps and repeats
    // until the whole skill finishes.
    Skill_->AddEffect(effectData, receiver, source, persistant, perfectHit);
}

}  // namespace Client::Skill
