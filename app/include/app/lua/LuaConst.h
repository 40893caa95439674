#pragma once
// Fixed folders and switches of the scripting setup, computed when first used.
#include <string>
#include <vector>

namespace Client {

class LuaConst {
public:
    // Application data folder + "/Code/LuaScripts".
    static const std::string& luaDir();
    // The resource root + "/lua".
    static const std::string& luaConfigDir();
    // Application data folder + "/Code/Binding/Lua": the binding layer's own scripts.
    static const std::string& bindingScriptDir();
    static const std::vector<std::string>& SrcDirs();
    static constexpr const char* osDir = "Android";
    // "{persistent}/Android/Lua".
    static const std::string& luaResDir();
    static const std::string& zbsDir();
    static constexpr bool openLuaSocket = true;
    static constexpr bool openLuaDebugger = false;
    // Precompiled chunks are refused unless switched on.
    static bool allowPrecompiledChunks;
};

}  // namespace Client
