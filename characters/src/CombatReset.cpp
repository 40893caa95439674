#include "characters/CombatReset.h"

#include "characters/CombatRandom.h"
#include "characters/ObjectIDGenerator.h"
#include "skills/BattleStatistics.h"
#include "skills/SkillCollector.h"

namespace Client {

void CombatReset() {
    CombatRandom::ResetForTests();
    ObjectIDGenerator::ResetForTests();
    Skill::SkillCollector::ResetForTests();
    BattleStatistics::Instance().ResetForTests();
}

}  // namespace Client
