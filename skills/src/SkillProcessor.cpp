/*
 * Owns a character's active and passive skills in two dictionaries keyed by template ID, and
 * passes time, triggers, events and cooldown changes on to them. Active skills are built on first
 * request, passive ones when they are added. The dictionaries hold the shared ownership behind the
 * raw pointers handed out. Forwarding calls use WalkAsOf, because a skill's reaction may change
 * the dictionary being walked.
 */
#include "skills/SkillProcessor.h"

#include "characters/Character.h"
#include "platform/Prefetch.h"
#include "skills/Skill.h"
#include "staticdata/ConfigManager.h"
#include "staticdata/DataClasses.h"

namespace Client::Skill {

SkillProcessor::SkillProcessor(Character::Character* owner) : SkillOwner(owner) {}

SkillProcessor::~SkillProcessor() = default;

std::shared_ptr<Skill> SkillProcessor::_CreateSkill(int skillId) {
    auto t = StaticData::TemplateManager::Instance().GetTemplate<StaticData::SkillTemplate>(skillId, true);
    // A missing template stores nothing, so a later request looks it up again.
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

// The temporary shared pointer ends here; the result stays valid through the dictionary's own
// reference, so do not keep it across Reset.
Skill* SkillProcessor::GetSkill(int skillId) { return GetSkillShared(skillId).get(); }

std::shared_ptr<PassiveSkill> SkillProcessor::_MakePassiveSkill(int skillId) {
    auto t = StaticData::TemplateManager::Instance().GetTemplate<StaticData::PassiveSkillTemplate>(skillId, true);
    if (!t) return nullptr;
    auto passive = std::make_shared<PassiveSkill>(SkillOwner, t);
    passive->Init();
    return passive;
}

// A passive that already exists is reused and only has its callback replaced. The result is null
// when no template is found.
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
    // Each active add takes a reference, to be matched by one RemovePassiveSkill. An inactive add
    // only makes the passive available.
    if (passive && active) passive->AddRef();
}

bool SkillProcessor::RemovePassiveSkill(int skillId) {
    auto* found = _passiveSkillDic.Find(skillId);
    if (!found) return false;
    // Gives back one reference and returns what DecRef reports; the passive stays in the
    // dictionary.
    return (*found)->DecRef();
}

void SkillProcessor::RefreshPassiveSkill() {
    // The ids are copied first because Set below writes to the dictionary whose keys are being
    // read.
    std::vector<int> ids;
    for (int id : _passiveSkillDic.Keys()) ids.push_back(id);
    for (int id : ids) {
        // An id whose template is not found keeps its present object. Otherwise a new one takes
        // its place, so pointers obtained earlier no longer refer to the registered passive.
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

// The returned list is a member refilled on every call, so a reference kept from an earlier call
// shows the new contents.
const std::vector<int>& SkillProcessor::GetAllPassiveSkillIDs() {
    _pasiveSkillIDList.clear();
    for (int id : _passiveSkillDic.Keys()) _pasiveSkillIDList.push_back(id);
    return _pasiveSkillIDList;
}

void SkillProcessor::RecoverSkillCooling(float time, float timeRatio) {
    _skillDic.WalkAsOf([&](const std::shared_ptr<Skill>& s) { s->RecoveryCooling(time, timeRatio); });
}

void SkillProcessor::RestoreSkillCooling(int skillID, float cdCent) {
    // Creates the skill if it is not there yet, whereas the passive version below touches only
    // existing ones.
    if (auto skill = GetSkillShared(skillID)) skill->RestoreSkillCooling(cdCent);
}

void SkillProcessor::RestorePassiveSkillCooling(int passiveSkillID, float cdCnet) {
    if (auto* found = _passiveSkillDic.Find(passiveSkillID)) (*found)->RestoreSkillCooling(cdCnet);
}

// Stage 0 fetches the dictionary slots; any other stage reads those slots to fetch the skill
// objects, so stage 0 is useful first.
void SkillProcessor::Prefetch(int stage) const {
    if (stage == 0) {
        Platform::PrefetchLines(_skillDic.SlotData(), _skillDic.SlotBytes());
        Platform::PrefetchLines(_passiveSkillDic.SlotData(), _passiveSkillDic.SlotBytes());
        return;
    }
    for (const auto& s : _skillDic.Values()) Platform::PrefetchLines(s.get(), 1);
    for (const auto& s : _passiveSkillDic.Values()) Platform::PrefetchLines(s.get(), 1);
}

// Every walk reaches the skills present when it began, also those dropped meanwhile; skills made
// during a walk wait for the next one.
void SkillProcessor::Tick(float deltaTime) {
    _skillDic.WalkAsOf([deltaTime](const std::shared_ptr<Skill>& s) { s->Tick(deltaTime); });
    _passiveSkillDic.WalkAsOf([deltaTime](const std::shared_ptr<PassiveSkill>& s) { s->Tick(deltaTime); });
}

void SkillProcessor::InputTrigger(TriggerEvent* triggerEvent, int ignorePassiveID) {
    _passiveSkillDic.WalkAsOf([&](const std::shared_ptr<PassiveSkill>& s) {
        // The passive with the ignored ID does not hear this event; the others do.
        if (s->Template()->ID != ignorePassiveID) s->InputTrigger(triggerEvent);
    });
}

void SkillProcessor::InputSkillEvent(int id) {
    // Id 0 means no event, so a template without one can be passed on unchecked.
    if (id == 0) return;
    _skillDic.WalkAsOf([id](const std::shared_ptr<Skill>& s) { s->OnEvent(id); });
}

void SkillProcessor::OnHoldUp() {
    _skillDic.WalkAsOf([](const std::shared_ptr<Skill>& s) { s->HoldUp(); });
}

}  // namespace Client::Skill
