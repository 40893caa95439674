/*
 * Gives native code one place for the strings by which it finds Lua modules, tables and functions.
 * A module name and a function name pair up in a ScriptCall, which requires the module and looks
 * the function up in its table. Lua names are case-sensitive and ScriptCall treats a missing one
 * as nothing to call, so a misspelled value here fails without an error.
 */
#pragma once
// The script modules, tables and functions the system calls by name.
namespace Client::ScriptNames {

// Modules.
inline constexpr const char* NetManagerLua = "Network.NetManagerLua";
inline constexpr const char* TalkBubbleManager = "GamePlay.TalkBubble.TalkBubbleManager";
// By Lua's convention a dot is a folder step, so this module is looked for as UI/QTE/QTEManager.
inline constexpr const char* QTEManager = "UI.QTE.QTEManager";
inline constexpr const char* TeachManager = "UI.Teach.TeachManager";
inline constexpr const char* InteractionManager = "UI.Interaction.InteractionManager";
inline constexpr const char* IndicationManager = "UI.Indication.IndicationManager";
inline constexpr const char* SettlementManager = "UI.Settlement.SettlementManager";
inline constexpr const char* BossHudManager = "UI.BossHud.BossHudManager";
inline constexpr const char* BossDebutManager = "UI.BossDebut.BossDebutManager";
// Required again before each call.
inline constexpr const char* CommonGlobal = "Common.Global";
// A global table.
inline constexpr const char* WaitingHelper = "WaitingHelper";

// Functions.
inline constexpr const char* HandlerPacket = "HandlerPacket";
inline constexpr const char* ManualStart = "ManualStart";
inline constexpr const char* ManualEnd = "ManualEnd";
// Lower case in the script, unlike the constant; a lookup of "Show" would not find it.
inline constexpr const char* Show = "show";
inline constexpr const char* ShowQTEFaceOff = "ShowQTEFaceOff";
inline constexpr const char* HideQTEFaceOff = "HideQTEFaceOff";
inline constexpr const char* ShowRawUI = "ShowRawUI";
inline constexpr const char* ResetUI = "ResetUI";
// The script's name starts with a small letter here too, so the value cannot be derived from the
// constant's name.
inline constexpr const char* OnFaceOffMonsterHpChanged = "onFaceOffMonsterHpChanged";
inline constexpr const char* ShowMetronomeView = "ShowMetronomeView";
inline constexpr const char* ShowMoveView = "ShowMoveView";
inline constexpr const char* ShowRollView = "ShowRollView";
inline constexpr const char* ShowAttackView = "ShowAttackView";
inline constexpr const char* ShowSkillView = "ShowSkillView";
inline constexpr const char* FadeIn = "FadeIn";
inline constexpr const char* RefreshState = "RefreshState";
inline constexpr const char* Refresh = "refresh";
inline constexpr const char* RefreshKiller = "refreshKiller";
// The script's name carries a "glb_" prefix that the constant leaves out.
inline constexpr const char* MessageBox = "glb_MessageBox";
inline constexpr const char* ConfirmCancelBox = "glb_ConfirmCancelBox";
inline constexpr const char* ConfirmCancelOtherBox = "glb_ConfirmCancelOtherBox";
inline constexpr const char* ShowHint = "glb_ShowHint";
inline constexpr const char* ShowHud = "ShowHud";
inline constexpr const char* ShowDebut = "ShowDebut";

}  // namespace Client::ScriptNames
