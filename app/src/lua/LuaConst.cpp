/*
 * Supplies the Lua source and resource folders, each built on first request and then fixed for the
 * run, so a hook or path changed later has no effect.
 */
#include "app/lua/LuaConst.h"

#include "app/lua/LuaHooks.h"
#include "platform/Application.h"
#include "platform/Format.h"

namespace Client {

// Copied into the state options by LuaManager::Start(), so it must be set before that.
bool LuaConst::allowPrecompiledChunks = false;

const std::string& LuaConst::luaDir() {
    static const std::string v = Platform::Application::dataPath() + "/Code/LuaScripts";
    return v;
}

const std::string& LuaConst::luaConfigDir() {
    // Without the hook the result is just /lua.
    static const std::string v = (LuaHooks::ResPath ? LuaHooks::ResPath() : std::string()) + "/lua";
    return v;
}

const std::string& LuaConst::bindingScriptDir() {
    static const std::string v = Platform::Application::dataPath() + "/Code/Binding/Lua";
    return v;
}

const std::vector<std::string>& LuaConst::SrcDirs() {
    static const std::vector<std::string> v = {luaDir(), luaConfigDir(), bindingScriptDir()};
    return v;
}

const std::string& LuaConst::luaResDir() {
    static const std::string v = Platform::Format("{0}/{1}/Lua", Platform::Application::persistentDataPath(), osDir);
    return v;
}

const std::string& LuaConst::zbsDir() {
    static const std::string v = luaResDir() + "/mobdebug/";
    return v;
}

}  // namespace Client
