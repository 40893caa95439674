#include "skills/PassiveSkill.h"

#include "staticdata/DataClasses.h"

namespace Client::Skill {

PassiveSkill::PassiveSkill(ISkillActor* caster, std::shared_ptr<StaticData::PassiveSkillTemplate> data)
    : SkillBase(caster, data), _template(std::move(data)) {}

void PassiveSkill::SetOnEffect(const OnEffect& onEffect) {
    if (onEffect) _onEffect.push_back(onEffect);
}

void PassiveSkill::AddRef() { ++refNum; }

bool PassiveSkill::DecRef() {
    if (--refNum == 0) {
        Finish();
        _onEffect.clear();
    }
    return refNum < 1;
}

}  // namespace Client::Skill
