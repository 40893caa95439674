#pragma once
// Texts of the developer console.
namespace VantorEngine::DebugMessages {

inline constexpr const char* AlreadyDefined = "[GMCmdConsole] AddCommand, {0} already defined!";
inline constexpr const char* Executed = "Execute command '{0}' {1}";
inline constexpr const char* UnknownCommand = "Unknown or invalid command '{0}'!";
// A listed command: a blank, the name filled to 20, two backslashes, the description.
inline constexpr const char* CommandLine = " {0,-20}\\\\{1}";
inline constexpr const char* CanvasName = "GMConsole";
inline constexpr const char* FontName = "Arial.ttf";

}  // namespace VantorEngine::DebugMessages
