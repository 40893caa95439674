/*
 * Tells whether the damage template suppresses passive triggers, false without a template.
 */
#include "skills/DamageInfo.h"

#include "staticdata/DataClasses.h"

namespace Client::Skill {

bool DamageInfo::notTrigger() const { return template_ && template_->notTriggerPassive; }

}  // namespace Client::Skill
