#include "skills/SkillProcessor.h"

#include "characters/Character.h"
#include "skills/Skill.h"
#include "staticdata/ConfigManager.h"
#include "staticdata/DataClasses.h"

namespace Client::Skill {

SkillProcessor::SkillProcessor(Character::Character* owner) : SkillOwner(owner) {}

SkillProcessor::~SkillProcessor() = default;

std::shared_ptr<Skill> SkillProcessor::_CreateSkill(int skillId) {
    auto t = StaticData::TemplateManager::Instance().GetTemplate<StaticData::SkillTemplate>(skillId, true);
    if (!t) return nullptr;
    auto skill = std::make_shared<Skill>(SkillOwner, t);
    skill->Init();
    _skillDic.Set(t->ID, skill);
    return skill;
}

std::shared_ptr<Skill> SkillProcessor::GetSkillShared(int skillId) {
    if (auto* found = _skillDic.Find(skillId)) return *found;
    return _CreateSkill(skillId);
}

Skill* SkillProcessor::GetSkill(int skillId) { return GetSkillShared(skillId).get(); }

std::shared_ptr<PassiveSkill> SkillProcessor::_MakePassiveSkill(int skillId) {
    auto t = StaticData::TemplateManager::Instance().GetTemplate<StaticData::PassiveSkillTemplate>(skillId, true);
    if (!t) return nullptr;
    auto passive = std::make_shared<PassiveSkill>(SkillOwner, t);
    passive->Init();
    return passive;
}

PassiveSkill* SkillProcessor::CreatePassiveSkill(int skillId, const PassiveSkill::OnEffect& onEffect) {
    std::shared_ptr<PassiveSkill> passive;
    if (auto* found = _passiveSkillDic.Find(skillId)) {
        passive = *found;
    } else if ((passive = _MakePassiveSkill(skillId))) {
        _passiveSkillDic.Set(passive->Template()->ID, passive);
    }
    if (passive) passive->SetOnEffect(onEffect);
    return passive.get();
}

void SkillProcessor::AddPassiveSkill(int skillID, bool active, const PassiveSkill::OnEffect& onEffect) {
    PassiveSkill* passive = CreatePassiveSkill(skillID, onEffect);
    if (passive && active) passive->AddRef();
}

bool SkillProcessor::RemovePassiveSkill(int skillId) {
    auto* found = _passiveSkillDic.Find(skillId);
    if (!found) return false;
    return (*found)->DecRef();
}

void SkillProcessor::RefreshPassiveSkill() {
    std::vector<int> ids;
    for (int id : _passiveSkillDic.Keys()) ids.push_back(id);
    for (int id : ids) {
        if (auto passive = _MakePassiveSkill(id)) _passiveSkillDic.Set(id, passive);
    }
}

void SkillProcessor::Reset() {
    _skillDic.Clear();
    _passiveSkillDic.Clear();
}

std::vector<Skill*> SkillProcessor::GetAllSkills() const {
    std::vector<Skill*> all;
    for (const auto& s : _skillDic.Values()) all.push_back(s.get());
    return all;
}

std::vector<PassiveSkill*> SkillProcessor::GetAllPassiveSkills() const {
    std::vector<PassiveSkill*> all;
    for (const auto& s : _passiveSkillDic.Values()) all.push_back(s.get());
    return all;
}

const std::vector<int>& SkillProcessor::GetAllPassiveSkillIDs() {
    _pasiveSkillIDList.clear();
    for (int id : _passiveSkillDic.Keys()) _pasiveSkillIDList.push_back(id);
    return _pasiveSkillIDList;
}

std::vector<std::shared_ptr<Skill>> SkillProcessor::_SkillSnapshot() const {
    std::vector<std::shared_ptr<Skill>> all;
    for (const auto& s : _skillDic.Values()) all.push_back(s);
    return all;
}

std::vector<std::shared_ptr<PassiveSkill>> SkillProcessor::_PassiveSnapshot() const {
    std::vector<std::shared_ptr<PassiveSkill>> all;
    for (const auto& s : _passiveSkillDic.Values()) all.push_back(s);
    return all;
}

void SkillProcessor::RecoverSkillCooling(float time, float timeRatio) {
    for (const auto& s : _SkillSnapshot()) s->RecoveryCooling(time, timeRatio);
}

void SkillProcessor::RestoreSkillCooling(int skillID, float cdCent) {
    if (auto skill = GetSkillShared(skillID)) skill->RestoreSkillCooling(cdCent);
}

void SkillProcessor::RestorePassiveSkillCooling(int passiveSkillID, float cdCnet) {
    if (auto* found = _passiveSkillDic.Find(passiveSkillID)) (*found)->RestoreSkillCooling(cdCnet);
}

void SkillProcessor::Tick(float deltaTime) {
    // Skills and passive skills made during the pass wait for the next one.
    skills.clear();
    for (const auto& s : _skillDic.Values()) skills.push_back(s);
    for (const auto& s : skills) s->Tick(deltaTime);
    skills.clear();
    _passiveSkills.clear();
    for (const auto& s : _passiveSkillDic.Values()) _passiveSkills.push_back(s);
    for (const auto& s : _passiveSkills) s->Tick(deltaTime);
    _passiveSkills.clear();
}

void SkillProcessor::InputTrigger(TriggerEvent* triggerEvent, int ignorePassiveID) {
    for (const auto& s : _PassiveSnapshot()) {
        if (s->Template()->ID != ignorePassiveID) s->InputTrigger(triggerEvent);
    }
}

void SkillProcessor::InputSkillEvent(int id) {
    if (id == 0) return;
    for (const auto& s : _SkillSnapshot()) s->OnEvent(id);
}

void SkillProcessor::OnHoldUp() {
    for (const auto& s : _SkillSnapshot()) s->HoldUp();
}

}  // namespace Client::Skill
