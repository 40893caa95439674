#pragma once
// The skills' own texts, exactly as the system writes them.
namespace Client::Skill::Messages {

inline constexpr const char* UnsupportedEffect = "Unsupported effect found:";
inline constexpr const char* EffectBadConditionIndex = "GetToken：错误的条件Index:{0}, Effect类型:{1}";
inline constexpr const char* SkillBadConditionIndex = "GetToken：错误的条件Index:{0}, 技能名称:{1}|{2}";
inline constexpr const char* PassiveBadConditionIndex = "GetToken：错误的条件Index:{0}, 被动名:{1}|{2}";
inline constexpr const char* EffectListNullEntry = "Effect列表中有存在空值，请检查！effectListID = {0}";
inline constexpr const char* SubCasterNoSource = "子物体父源为空，生成失败";
inline constexpr const char* ErrorBlockIndex = "Error Block Index : Skill Id = {0} , Block Index = {1}";
// Token errors of status and trigger-event expressions.
inline constexpr const char* StatusBadToken = "GetToken：错误的条件Token {0}";
inline constexpr const char* StatusBadAttribute = "GetToken：错误的属性名 {0}";
inline constexpr const char* StatusBadOwner = "GetToken：错误的所有者 {0}";
inline constexpr const char* StatusActorNotFound = "GetToken：未找到目标角色 {0}";
inline constexpr const char* FixOnCenter = "我觉得不会进入这里，进来就错了。";
inline constexpr const char* BuffNeedOverlay = "buff need overlay id = {0}";
// Server data of a saved buff layer that the restore cannot read.
inline constexpr const char* BuffBadSavedStatus = "buff {0}: a saved status of type {1} is incomplete and is skipped";

}  // namespace Client::Skill::Messages
