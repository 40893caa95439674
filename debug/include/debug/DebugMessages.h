/*
 * Holds the fixed texts and names of the console, the frame-rate overlay, the collection notice
 * and the game's commands as compile-time pointers to literals, so they need no set-up and static
 * initialisers can use them too. Numbered slots such as {0} are filled by position: a changed slot
 * number or order must be matched wherever the text is formatted. Other entries are bare names of
 * objects, a font, a module or functions, where spelling and case matter.
 */
#pragma once
// Texts of the developer tools.
namespace VantorEngine::DebugMessages {

inline constexpr const char* AlreadyDefined = "[GMCmdConsole] AddCommand, {0} already defined!";
// Slot 0 is the command's name and slot 1 its result; a command with an empty result leaves the
// line ending in the blank after the closing quote.
inline constexpr const char* Executed = "Execute command '{0}' {1}";
inline constexpr const char* UnknownCommand = "Unknown or invalid command '{0}'!";
// A listed command: a blank, the name filled to 20, two backslashes, the description.
inline constexpr const char* CommandLine = " {0,-20}\\\\{1}";
inline constexpr const char* CanvasName = "GMConsole";
inline constexpr const char* FontName = "Arial.ttf";

// The frame-rate overlay.
inline constexpr const char* FpsCanvasName = "FPSCanvas";
inline constexpr const char* FpsTextName = "FPSText";
// N0 is the .NET-style number format without decimals, so a reading of 59.7 shows as "FPS: 60
// fps".
inline constexpr const char* FpsText = "FPS: {0:N0} fps";

// The collection notice.
inline constexpr const char* GCHandlerFailed = "[GCNotification] a subscriber failed";
// There is no slot here, so the generation handed to a GCDone handler cannot appear in this line.
inline constexpr const char* GCDoneLine = "[GCNotification] a memory collection has run";

// The game's commands.
inline constexpr const char* ItemPairs = "AddItem params must be in pairs!  (id and number)";
inline constexpr const char* NotNumberIndex = "params not number index = {0}";
// The command's name is a slot here, so several commands can share the text; the texts for AddItem
// and AddPaiPaiEnergy have theirs written in.
inline constexpr const char* AmountMissing = "{0} params must be in pairs!  (id and number) ";
inline constexpr const char* EnergyMissing = "AddPaiPaiEnergy params must be in pairs!  (number) ";
inline constexpr const char* ParamNotNumber = "param not number";
// The limit is passed in, which keeps the number out of the text.
inline constexpr const char* ItemRangeTooLong = "AddItems range too long: at most {0} ids";
inline constexpr const char* AddBuffArgs = "AddBuff params must be 2!";
inline constexpr const char* CantFindCharacter = "cant find character, id({0})";
// The head and each line below it end in their own newline, so a list is built by plain appending,
// and an empty one is just the head.
inline constexpr const char* AttributeListHead = "---character({0}) attribute list---\n";
inline constexpr const char* AttributeLine = "{0} = {1}\n";
inline constexpr const char* CharacterListHead = "---character list---\n";
inline constexpr const char* CharacterLine = "name:{0}, id:{1}\n";
inline constexpr const char* PerfectRate = "prefect:{0},total:{1},rate:{2}";
inline constexpr const char* VSync = "QualitySettings.vSyncCount = {0}";
inline constexpr const char* TargetFrame = "Application.targetFrameRate = {0}";
inline constexpr const char* EnableBloom = "EnableBloom =  {0}";
inline constexpr const char* EnableFog = "EnableFog =  {0}";
inline constexpr const char* Msaa = "MSAA : {0} ";
inline constexpr const char* CameraNull = "camera == null . ";
inline constexpr const char* BloomNull = "bloom == null . ";
inline constexpr const char* ArgsLess = "args.Length < 1 .";
inline constexpr const char* BloomRadius = "bloom.radius =  {0}";
inline constexpr const char* ColorGradingNull = "TonemappingColorGrading == null . ";
inline constexpr const char* ColorGradingEnabled = "TonemappingColorGrading.enabled =  {0}";
inline constexpr const char* SceneNull = "GameUtility.scene == null";
inline constexpr const char* ToggleSceneFunction = "toggleSceneGameObject";
inline constexpr const char* GfxEnable = "Gfx Enable = {0}";
inline constexpr const char* CurResolution = "cur resolution : {0} , {1}";
inline constexpr const char* Support = "support : \n";
// Filled with 1920, 1080 and 60 it gives "1920x1080 : 60" and a newline, ready to follow the
// "support" head.
inline constexpr const char* SupportLine = "{0}x{1} : {2}\n";
inline constexpr const char* Arg0 = "arg0 : {0}";
inline constexpr const char* CurQuality = "cur quality : {0} ";
// A dotted Lua module name, not a message; the next constant names the function that goes with it.
inline constexpr const char* ReloaderModule = "Common.Reloader";
inline constexpr const char* ReloadFunction = "Reload";
inline constexpr const char* Reloaded = "reload : {0}";
inline constexpr const char* NoLuaState = "reload : no Lua state";
inline constexpr const char* MusicMute = "MusicMute";
inline constexpr const char* MusicUnMute = "MusicUnMute";
inline constexpr const char* CausedByGm = "cause by gm cmd.";
inline constexpr const char* LogGCDescription = "log memory collections";

}  // namespace VantorEngine::DebugMessages
