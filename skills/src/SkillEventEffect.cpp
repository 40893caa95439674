/*
 * On start, collects the receivers, sends each one's skills the template's event, then tells the
 * receiver about the effect.
 */
#include "skills/SkillEventEffect.h"

#include "characters/Character.h"
#include "skills/SkillProcessor.h"
#include "staticdata/DataClasses.h"

namespace Client::Skill {

void SkillEventEffect::Reset(ISkillActor* caster, ISkillActor* receiver, ISkillActor* source,
                             std::shared_ptr<StaticData::EffectTemplate> data, bool persistant, bool perfectHit) {
    Effect::Reset(caster, receiver, source, std::move(data), persistant, perfectHit);
    _receivers.clear();
}

void SkillEventEffect::Recycle() {
    // Receivers are dropped before the base recycles, so a pooled effect holds none of them.
    _receivers.clear();
    Effect::Recycle();
}

void SkillEventEffect::_OnStart() {
    auto t = std::dynamic_pointer_cast<StaticData::SkillEventEffectTemplate>(effectData);
    _receivers.clear();
    Collection(_receivers, false);
    for (const auto& receiver : _receivers) {
        // With another template type no event is sent, yet OnReceiveEffect still runs.
        if (t) receiver->GetSkillProcessor()->InputSkillEvent(t->eventId);
        receiver->OnReceiveEffect(this);
    }
}

}  // namespace Client::Skill
