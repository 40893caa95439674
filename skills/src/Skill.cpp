/*
 * Drives a cast skill as a row of blocks of which one is current. CastSkill picks the starting
 * block and passes it to Cast; a block that ends calls Cast again to jump to a later block or
 * Finish to end the skill. Effects added by the blocks are recorded here and stopped together in
 * Finish. CastSkill does not ask CheckCanCastSkill, so callers do that first.
 */
#include "skills/Skill.h"

#include <algorithm>

#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "characters/CharacterUtility.h"
#include "engine/Console.h"
#include "engine/Evaluator.h"
#include "platform/Format.h"
#include "skills/EffectProcessor.h"
#include "skills/SkillMessages.h"
#include "skills/SkillUtility.h"
#include "staticdata/DataClasses.h"

namespace Client::Skill {

Skill::Skill(Character::Character* caster, std::shared_ptr<StaticData::SkillTemplate> data)
    : Caster(caster), Template(std::move(data)), _visitor(this, ConditionParameter{}) {
    if (Template->skillBlocks) {
        const auto& blocks = *Template->skillBlocks;
        for (size_t i = 0; i < blocks.size(); ++i) {
            // Each block gets its place in the list, which jumps are compared with, and a raw
            // pointer back to this skill, so the skill must stay at its address while its blocks
            // exist.
            _skillBlocks.push_back(std::make_unique<SkillBlock>(caster, blocks[i], this, static_cast<int>(i)));
        }
    }
    _InitConditions();
}

Skill::~Skill() = default;

void Skill::_InitConditions() {
    if (!_conditions.empty() || !Template->triggerConditions || Template->triggerConditions->empty()) return;
    for (const auto& c : *Template->triggerConditions) _conditions.push_back(SkillUtility::CreateCondition(c));
}

void Skill::Init() {
    for (auto& block : _skillBlocks) block->Init();
    // The full cooldown is set and then marked as over, so the skill is ready from the start.
    _cdTimer.Redefine(GetCDTime());
    _cdTimer.Exceed();
}

float Skill::GetCDTime() {
    // A reduction of 0.3 turns 10 seconds into 7. The clamp makes a reduction above 1 give 0 and
    // not a negative time.
    return Template->skillCD * std::max(0.0f, 1.0f - Caster->GetVariableValue(AttributeType::CDReduction));
}

void Skill::StartCD() {
    _cdTimer.Redefine(GetCDTime());
    if (Character::CharacterManager::Instance().IsHostPlayer(Caster)) {
        Character::CharacterUtility::HostPlayerSkillCD(Template->ID);
    }
}

// Only the current block is ticked. While the skill is idle that is block 0, whose cooldown moves
// on but whose effects do not.
void Skill::Tick(float deltaTime) {
    _cdTimer.Increase(deltaTime);
    // A skill without blocks has no block to tick.
    if (SkillBlock* block = CurSkillBlock()) block->Tick(deltaTime);
}

SkillBlock* Skill::CurSkillBlock() const {
    if (_curSkillBlockIdx < 0 || _curSkillBlockIdx >= static_cast<int>(_skillBlocks.size())) return nullptr;
    return _skillBlocks[static_cast<size_t>(_curSkillBlockIdx)].get();
}

bool Skill::CheckCost() {
    SkillBlock* block = CurSkillBlock();
    return !block || block->CheckCost();
}

bool Skill::CanInterruptBySkill(Skill* skill) {
    // An idle skill never stands in the way. While it is running, the current block decides.
    if (!Effecting) return true;
    SkillBlock* block = CurSkillBlock();
    return block && block->CanInterrupBySkill(skill);
}

CastSkillResult Skill::CheckCanCastSkill(Skill* effectingSkill) {
    // A skill with cdWhenFinish has no cooldown yet while it runs, so IsCooling would not stop a
    // second cast; the Effecting test does.
    if ((effectingSkill && !effectingSkill->CanInterruptBySkill(this)) || (Template->cdWhenFinish && Effecting)) {
        return CastSkillResult::Effecting;
    }
    if (IsCooling()) return CastSkillResult::Cooling;
    if (!CheckCost()) return CastSkillResult::MP;
    return CastSkillResult::Success;
}

CastSkillResult Skill::CastSkill(bool perfectHit) {
    const int start = _CheckJumpCondition() ? Template->jumpIdx : 0;
    const CastSkillResult result = Cast(perfectHit, start);
    // With cdWhenFinish the cooldown is left to Finish.
    if (result == CastSkillResult::Success && !Template->cdWhenFinish) StartCD();
    return result;
}

// One candidate that makes the expression true is enough. Without an expression, conditions or
// targets the answer is false and the skill starts at block 0.
bool Skill::_CheckJumpCondition() {
    if (Template->conditionExpression.empty() || _conditions.empty()) return false;
    _tempReveivers.clear();
    const auto& t = *Template;
    Character::CharacterManager::Instance().Collection(_tempReveivers, Caster, t.areaType, t.radius, t.range, t.height,
                                                       t.targetType, t.targetCharacterType, false);
    if (_tempReveivers.empty()) return false;
    _visitor.conditionParam.selfID = Caster->ID;
    bool pass = false;
    for (const auto& candidate : _tempReveivers) {
        _visitor.conditionParam.otherID = candidate->ID;
        const auto result = VantorEngine::Evaluator::Eval(t.conditionExpression.str(), &_visitor);
        if (result.type == VantorEngine::TokenType::Bool && result.boolValue()) {
            pass = true;
            break;
        }
    }
    // Emptied at once so that the list keeps no characters between casts.
    _tempReveivers.clear();
    return pass;
}

CastSkillResult Skill::Cast(bool perfectHit, int blockIdx) {
    // State is set before the block is cast, because a block can end and jump inside its own Cast.
    // Setting the index afterwards would overwrite the one chosen by that nested call.
    Effecting = true;
    PerfectHit = perfectHit;
    CastSkillResult result = CastSkillResult::Failed;
    if (blockIdx >= 0 && blockIdx < static_cast<int>(_skillBlocks.size())) {
        _curSkillBlockIdx = blockIdx;
        result = _skillBlocks[static_cast<size_t>(blockIdx)]->Cast(perfectHit);
        if (result == CastSkillResult::Success) return result;
    } else {
        VantorEngine::Console::LogDesinerError(Platform::Format(Messages::ErrorBlockIndex, Template->ID, blockIdx));
    }
    // A refused block and a bad index both end the skill, which also starts the cooldown if
    // cdWhenFinish is set.
    Finish();
    return result;
}

void Skill::Finish() {
    if (Template->cdWhenFinish) StartCD();
    Effecting = false;
    _curSkillBlockIdx = 0;
    _RemoveCreatedEffect();
}

void Skill::Interrupt() {
    if (!Effecting) return;
    if (SkillBlock* block = CurSkillBlock()) {
        // Goes through the block so that its own run ends too; the block then calls Finish on this
        // skill.
        block->Interrupt();
    } else {
        Finish();
    }
}

void Skill::HoldUp() {
    if (!Effecting) return;
    if (SkillBlock* block = CurSkillBlock()) block->OnHoldUp();
}

void Skill::OnEvent(int id) {
    if (!Effecting) return;
    if (SkillBlock* block = CurSkillBlock()) block->OnEvent(id);
}

void Skill::RecoveryCooling(float time, float timeRatio) {
    if (_cdTimer.IsExceed()) return;
    // The ratio applies to the time still left: with 6 seconds left, a ratio of 0.5 and a time of
    // 1 take off 4 and leave 2.
    _cdTimer.Increase(_cdTimer.Remain() * timeRatio + time);
    for (auto& block : _skillBlocks) block->RecoveryCooling(time, timeRatio);
}

void Skill::RestoreSkillCooling(float cdCent) {
    if (cdCent < 0) return;
    // Starts a full cooldown and then skips a share of it: 0.3 of 10 seconds leaves 7. A negative
    // share changes nothing.
    StartCD();
    _cdTimer.Increase(_cdTimer.Total() * cdCent);
    for (auto& block : _skillBlocks) block->RestoreSkillCooling(cdCent);
}

void Skill::AddEffect(const std::shared_ptr<StaticData::EffectTemplate>& effectData, ISkillActor* receiver,
                      ISkillActor* source, bool persistant, bool perfectHit) {
    EffectProcessor* processor = Caster->GetEffectProcessor();
    if (!processor) return;
    const int id = processor->AddEffect(effectData, receiver, source, persistant, perfectHit);
    // Only positive IDs are kept, since these are the ones Finish can stop later.
    if (id > 0) _createdEffectList.push_back(id);
}

void Skill::_RemoveCreatedEffect() {
    EffectProcessor* processor = Caster->GetEffectProcessor();
    std::vector<int> ids;
    // The IDs are moved to a local list first, so whatever StopEffect sets off cannot change the
    // list being walked.
    ids.swap(_createdEffectList);
    if (processor) {
        for (int id : ids) processor->StopEffect(id);
    }
}

TriggerCondition* Skill::GetCondition(int index) {
    if (index >= 0 && index < static_cast<int>(_conditions.size()) && _conditions[static_cast<size_t>(index)]) {
        return _conditions[static_cast<size_t>(index)].get();
    }
    VantorEngine::Console::LogDesinerError(
        Platform::Format(Messages::SkillBadConditionIndex, index, Template->ID, Template->skillName.str()));
    return nullptr;
}

}  // namespace Client::Skill
