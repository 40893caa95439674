/*
 * Holds null-object error texts as inline constants, so many sources can include them without
 * duplicate definitions.
 */
#pragma once
// Texts of the scene-object helpers.
namespace VantorEngine::Messages {

inline constexpr const char* GetActiveSelfExNull = "[GameObject:GetActiveSelfEx()] gameObject is null";
inline constexpr const char* DetachFromParentExNull = "[Transform:DetachFromParentEx()] transform is null";
// Unlike its neighbours, this text needs one format argument, for {0}; printed raw it would show
// the braces.
inline constexpr const char* TransformSetActiveExNull = "[Transform:SetActiveEx()] transform is null, value={0}";
inline constexpr const char* TransformGetActiveExNull = "[Transform:GetActiveEx()] transform is null";

}  // namespace VantorEngine::Messages
