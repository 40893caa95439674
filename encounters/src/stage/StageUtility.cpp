/*
 * Resetting destroys all sub-casters but leaves the current stage ids alone.
 */
#include "encounters/stage/StageUtility.h"

#include "skills/ActorManagers.h"

namespace Client {

void StageUtility::Reset() { Skill::SubCasterManager::Instance().DestroyAllSubCaster(); }

}  // namespace Client
