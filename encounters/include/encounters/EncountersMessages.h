#pragma once
// The texts of the rooms-and-encounters subsystem.
namespace Client::EncountersMessages {

// Tree agent manager.
constexpr const char* kTotalSignature = "TotalSignature:{0}";
constexpr const char* kAgentMeta = "agentmeta {0}:{1}";
constexpr const char* kEditorTreeFolder = "general/aiconfig";
constexpr const char* kTreeFolder = "copersistence/general/aiconfig/";
constexpr const char* kFileOpenFailed = "FileManager::FileOpen exception:'{0}'";
constexpr const char* kDirOpenFailed = "FileManager::DirOpen exception:'{0}'";
constexpr const char* kFileNotFound = "Could not find file '{0}'.";
constexpr const char* kFileReadFailed = "Could not read file '{0}'.";
constexpr const char* kDirNotFound = "Could not find a part of the path '{0}'.";
// {0} handler, {1} the payload's type
constexpr const char* kWrongPayload = "{0}: unexpected event payload ({1})";

// Exits. {0} the exit id
constexpr const char* kTransferBadId = "TransferItem: exit id \"{0}\" is not a decimal integer; the exit has no direction";

// Face-off.
// {0} the ordered result
constexpr const char* kQteStop = "QteManager.Stop:{0}";
constexpr const char* kQteFaceOffHide = "QTEFaceOffAgent.OnHide-------------------------";
constexpr const char* kQteNoConfig = "QTEConfig is missing: no face-off starts";
constexpr const char* kQteNoRoleSkill = "QTEConfig.roleskillids is empty: no face-off starts";
// {0} the grid length
constexpr const char* kQteGridLength = "SceneConfig.GridLength {0} has no whole part: no face-off starts";
constexpr const char* kQteEnterRoom =
    "QTEManager.OnEnterRoom: a room was entered during a face-off; the face-off is dropped";
// {0} function, {1} failure
constexpr const char* kQteScriptFailed = "QTEAgent: UI.QTE.QTEManager.{0} failed: {1}";

// Agents.
constexpr const char* kLogBool = "LogBool:{0}";
constexpr const char* kLogInteger = "LogInteger:{0}";
constexpr const char* kLogJudgeType = "LogJudgeType:{0}";
constexpr const char* kLogSingle = "LogSingle:{0}";
constexpr const char* kSayHi = "Say Hi";
constexpr const char* kRoleTree = "role/BTRoleCommon";
constexpr const char* kAddBuffTask = "addbuff_task";
constexpr const char* kAddItemTask = "additem_task";
constexpr const char* kBeatJudgeTask = "beatjudge_task";
constexpr const char* kInteractionTask = "interaction_task";
constexpr const char* kQueueWithoutRoom = "GenMonsterQueueAgent.PrintAll: no room to file the queue under";

// Beat and room entry points.
constexpr const char* kNoRole = "AIInterface.{0}: there is no role";
constexpr const char* kNoRoomTemplate = "AIInterface.OnEnterRoom: no room template {0}";
constexpr const char* kNoSceneConfig = "AIInterface.ChangeBpm: no scene config";
// {0} room id
constexpr const char* kEnterWithoutExit =
    "AIInterface.OnEnterRoom: room {0} entered without leaving the last one; its spawn agent is removed";

// Interaction grid. {0} the cell length, or that there is no scene config
constexpr const char* kBadGridLength = "InteractionManager: SceneConfig.GridLength ({0}) makes no cells; items are not placed on the grid";
constexpr const char* kNoDropPosConfig = "InteractionManager: no DropPosConfig; drops are placed without offsets or distances";

// Drop placement file. {0} the file, {1} what is wrong, {2} where it was put
constexpr const char* kDropFileDamaged = "DropLocalConfig: {0} cannot be read ({1}); it is set aside as {2}";
constexpr const char* kDropFileDamagedSuffix = ".damaged";

// AI preloading. {0} room id
constexpr const char* kPreloadNoRoom = "AIPreloadManager.PreLoadAIData: no room template {0}; nothing is preloaded for it";
// {0} agent type, {1} the method or task text
constexpr const char* kPreloadNoNumber = "AIPreloadManager: {0} node \"{1}\" has no number between its last parentheses; skipped";
constexpr const char* kMonster = "Monster:";
constexpr const char* kSkills = "Skills:";
constexpr const char* kGfxs = "Gfxs:";

// Tutorial bridge.
constexpr const char* kPlayerLayer = "Player";
constexpr const char* kNpcLayer = "NPC";
constexpr const char* kExtraCameraName = "TeachExtraCamera";
constexpr const char* kFadeInShader = "Hidden/FadeIn";
constexpr const char* kFadeInMainTex = "_MainTex";
constexpr const char* kFadeInValue = "_FadeValue";
constexpr const char* kFadeInInit = "FadeInEffect.Init--------------------------";
// {0} the fade value
constexpr const char* kFadeInRender = "FadeInEffect.OnRenderImage _FadeValue = {0}";
// Teacher NPC actions, compared lower-cased.
constexpr const char* kTeachCastSkill = "castskill";
constexpr const char* kTeachFaceToRight = "facetoright";
constexpr const char* kTeachFaceToLeft = "facetoleft";
// {0} the text
constexpr const char* kTeachBadSkillId = "TeachRoomAgent.TeachNpcAction: castskill needs a decimal skill id, not \"{0}\"";
constexpr const char* kFadeInNoShader = "FadeInEffect: shader Hidden/FadeIn not found; the image passes through unchanged";

// Scene decoration. {0} the key
constexpr const char* kDuplicateRhythmGroup = "SceneModuleManifest 中节奏组的 Key 重复, 只保留第一个: Key = {0}";
// The animation is missing on the object template; the name follows.
constexpr const char* kAdditiveActionMissing = "物体模板上找不到该动画 animationName = {0}";

}  // namespace Client::EncountersMessages
