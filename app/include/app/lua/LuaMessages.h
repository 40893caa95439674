/*
 * Holds the fixed texts of the script host and loader, plus a logical pack path and a module name.
 * {0} and {1} mark where arguments go by position, so an edited text must keep its placeholders in
 * step with the caller's arguments.
 */
#pragma once
// The Lua host's texts.
namespace Client::LuaMessages {

inline constexpr const char* FindFileError = "Find Lua File Error : {0}";
inline constexpr const char* AlreadyInited = "LuaManager is Inited !";
inline constexpr const char* ReleaseFailed = "[LuaManager] LuaMain release failed! Exception:{0}, StackTrace:{1}";
inline constexpr const char* RegisterCost = "Register lua type cost time: {0}";
inline constexpr const char* PackOpenFailed = "[LuaLoader] cannot open lua pack {0}: {1}";
inline constexpr const char* PackInvalid = "[LuaLoader] bad lua pack {0}: {1}";
inline constexpr const char* NoPackPath = "[LuaManager] no path for lua.pck: the resource layer does not map {0}";
inline constexpr const char* PackLogicalPath = "copersistence/lua.pck";
inline constexpr const char* ProfilerModule = "Binding.Profiler";

}  // namespace Client::LuaMessages
