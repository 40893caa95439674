/*
 * Puts the shared state of combat back to its start, one subsystem after another, in a single
 * call. Random numbers and object IDs come first, then skills, effects and statistics, then items,
 * NPCs and monsters, then the characters, and after them stages, drops and visuals. The order
 * matters: what holds on to characters or monsters has to let go before their managers are reset,
 * so a new holder of that kind belongs above them.
 */
#include "characters/CombatReset.h"

#include "characters/CharacterFSM.h"
#include "characters/CharacterManager.h"
#include "characters/CharacterModel.h"
#include "characters/CharacterUtility.h"
#include "characters/CombatRandom.h"
#include "characters/DisableCharacterMoveUtility.h"
#include "characters/MonsterManager.h"
#include "characters/ObjectIDGenerator.h"
#include "characters/RoleBattleSaveManager.h"
#include "encounters/DropLocalConfig.h"
#include "encounters/ItemManagers.h"
#include "encounters/QTEManager.h"
#include "encounters/TreeAgentManager.h"
#include "encounters/stage/StageUtility.h"
#include "presentation/EffectManagers.h"
#include "presentation/PresentationTrace.h"
#include "skills/ActorManagers.h"
#include "skills/BattleStatistics.h"
#include "skills/BuffDummyActor.h"
#include "skills/BuffProcessor.h"
#include "skills/Effect.h"
#include "skills/SkillCollector.h"

namespace Client {

void CombatReset() {
    CombatRandom::ResetForTests();
    ObjectIDGenerator::ResetForTests();
    Skill::SkillCollector::ResetForTests();
    Skill::Effect::ResetForTests();
    Skill::BuffProcessor::ResetForTests();
    Skill::BuffDummyActorManager::Instance().ResetForTests();
    BattleStatistics::Instance().ResetForTests();
    // Before the characters: the items let go of their models and backing monsters.
    DropManager::Instance().ResetForTests();
    CommodityManager::Instance().ResetForTests();
    Npc::NpcManager::Instance().ResetForTests();
    TransferManager::Instance().ResetForTests();
    Interaction::InteractionManager::Instance().ResetForTests();
    // Before the characters: the face-off and the records let go of theirs.
    QTEManager::Instance().ResetForTests();
    // Monster records keep shared pointers to their characters, so they go before the character
    // manager.
    Character::MonsterManager::Instance().ResetForTests();
    Skill::SubCasterManager::Instance().ResetForTests();
    Character::CharacterManager::Instance().ResetForTests();
    Character::CharacterModelManager::Instance().ResetForTests();
    // Also takes the death handler off EventManager and drops the HUD icon groups, so that the
    // next registration starts afresh.
    Character::CharacterUtility::ResetForTests();
    DisableCharacterMoveUtility::ResetForTests();
    RoleBattleSaveManager::Instance().ResetForTests();
    Character::CharacterFSMState::IsDebugMode = false;
    TreeAgentManager::Instance().ResetForTests();
    StageUtility::Instance().ResetForTests();
    Drop::DropLocalConfig::Instance().ResetForTests();
    GfxManager::ResetForTests();
    ScreenEffectManager::Instance().ResetForTests();
    PresentationTrace::ResetForTests();
}

}  // namespace Client
