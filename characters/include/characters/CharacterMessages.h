#pragma once
// The characters' own texts, exactly as the system writes them.
namespace Client::Character::Messages {

inline constexpr const char* GenerateIdFailed = "ObjectIDGenerator: GenerateID() fail, type({0}) invalid";
inline constexpr const char* CharacterFSMName = "CharacterFSM";
inline constexpr const char* EnterState = "Enter State : ";
inline constexpr const char* ExitState = "Exit State : ";
inline constexpr const char* InvalidIndex = "invalid index : {0}";
inline constexpr const char* ModelNameFormat = "{0}_{1}";
inline constexpr const char* CreateCharacterFailed = "Create Character Failed ! id = ";
inline constexpr const char* ResetCharacterUnsupported = "ResetCharacter faild:  unsupport characterType = ";
inline constexpr const char* WeaponTemplateType = "WeaponTemplate";
inline constexpr const char* OverlayColorProperty = "_OverlayColor";
inline constexpr const char* CarrayingsBone = "carrayings";
inline constexpr const char* ShadowBone = "tx_cj_shadow";
inline constexpr const char* RecycleModelNull = "Recycle Model Failed : model == null";
inline constexpr const char* RecycleModelFailed = "Recycle Model Failed : ";
inline constexpr const char* AnimationNotFound =
    "这个动画没找到，看看prefab上有没有这个动画？characterName = {0}, animationName = {1}";
inline constexpr const char* NoAnimeName = "no anime name = {0}";
inline constexpr const char* DamageWithoutTemplate = "cul damage error : caster = {0} ,template = {1}";
inline constexpr const char* DamageIsZero = "damage == 0 : attack = {0} , defence = {1} , damageRatio = {2}";
// Forced moves asked for in a way they cannot run.
inline constexpr const char* ForceMoveNoTime = "ForceMove: time {0} is not positive, the move to {1} is skipped";
inline constexpr const char* BeatBackWrongEffect = "DoBeatBack: not a knock-back effect with its record";
inline constexpr const char* AutoMoveWrongEffect = "DoAutoMove: not an auto-move effect with its record";
// How a character reads as text where the system writes the object itself.
inline constexpr const char* CharacterTypeName = "Client.Character.Character";
// Script names of the relays' listener types (the skill-cooldown and death listeners use the
// built-in System.Action_int and System.Action_long_int).
inline constexpr const char* HealthListenerType =
    "System.Action_Client_Character_Character_Client_Character_Character_float_bool_bool_System_Collections_Generic_List_int";
inline constexpr const char* FeverListenerType = "System.Action_Client_Character_Character_bool_int";
// The battle snapshot's restore skips what it cannot apply and says which record it was.
inline constexpr const char* BattleRecordTooShort = "RoleBattleSaveManager: {0} is too short for its kind and is skipped";
inline constexpr const char* BattleValueNotFinite = "RoleBattleSaveManager: {0} is not a finite number; skipped";
inline constexpr const char* BattleDataUnreadable = "RoleBattleSaveManager: the battle data given cannot be read; kept the previous one";

// Monsters and their manager.
inline constexpr const char* MonsterStageDataError = "monster init stage data error : {0}";
inline constexpr const char* MonsterNoRoleToFace = "MakeRoleFaceToMe: no role to turn towards monster {0}";
inline constexpr const char* MonsterNoRoleForElite = "SpawnMonster: no role to copy for the elite caster of monster {0}";
inline constexpr const char* MonsterGridLengthTooSmall =
    "SceneConfig.GridLength {0} has no whole part: the spawn grid walks in steps of 1";
inline constexpr const char* MonsterNoSceneConfig = "SpawnMonster: no SceneConfig, monster {0} not spawned";
inline constexpr const char* MonsterScriptCallFailed = "{0}.{1} failed: {2}";
inline constexpr const char* EffectTaskEvent = "effect_task";

}  // namespace Client::Character::Messages
