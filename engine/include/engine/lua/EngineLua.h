#pragma once
// What scripts see of the in-house layer: registered into the open module "VantorEngine".
#include <string>

#include "engine/Singleton.h"
#include "platform/lua/LuaRegistrar.h"

namespace VantorEngine {

void RegisterLua(Platform::Lua::Registrar& r);

// The singleton instance of T for scripts: a class named after T's full script name
// ("Client.GameSetting" -> "Singleton_Client_GameSetting") whose one member is Instance.
template <class T>
void RegisterSingleton(Platform::Lua::Registrar& r, const std::string& fullName) {
    r.Class<Singleton<T>>(Platform::Lua::GenericName("Singleton", {fullName}))
        .StaticProperty("Instance", [] { return &T::Instance(); })
        .End();
}

}  // namespace VantorEngine
