/*
 * Publishes selected native functions to Lua under fixed names. Both functions fill a registrar
 * supplied by the caller, and scripts can use the names once that has happened. The quoted names
 * are what scripts write, so renaming one breaks them even though the C++ still compiles.
 */
#include "app/lua/AppLua.h"

#include "app/RolePrefs.h"
#include "app/SystemApi.h"
#include "app/lua/Action_LuaFunction.h"

namespace Client {

void RegisterVantorSystemLua(Platform::Lua::Registrar& r) {
    using VantorEngine::VantorSystem::SystemUtils;
    // What is registered before EndModule belongs to this module, so the two calls must stay
    // paired around SystemUtils.
    r.BeginModule("VantorSystem");
    r.StaticLib("SystemUtils")
        .Function("CheckDiskEnough", &SystemUtils::CheckDiskEnough)
        .Function("OpenUrl", &SystemUtils::OpenUrl)
        .End();
    r.EndModule();
}

void RegisterClientLua(Platform::Lua::Registrar& r) {
    r.StaticLib("PlatformHelper")
        .Function("GetSDKPlatform", &PlatformHelper::GetSDKPlatform)
        .Function("IsInstallTroviApp", &PlatformHelper::IsInstallTroviApp)
        .End();
    // Scripts and native code share one role prefix: SetRoleID from either side changes the keys
    // both use.
    r.StaticLib("RolePrefs")
        .Function("SetRoleID", &RolePrefs::SetRoleID)
        .Function("SetFloat", &RolePrefs::SetFloat)
        .Function("SetInt", &RolePrefs::SetInt)
        .Function("SetString", &RolePrefs::SetString)
        .Function("SetBool", &RolePrefs::SetBool)
        .Function("GetFloat", &RolePrefs::GetFloat)
        .Function("GetInt", &RolePrefs::GetInt)
        .Function("GetString", &RolePrefs::GetString)
        .Function("GetBool", &RolePrefs::GetBool)
        .End();
    // The script's action moves into an object held by shared_ptr, so it lives as long as some
    // holder does.
    r.Class<Action_LuaFunction>("Action_LuaFunction")
        .Constructor([](Action_LuaFunction::Action a) { return std::make_shared<Action_LuaFunction>(std::move(a)); })
        .Method("Call", &Action_LuaFunction::Call)
        .End();
    r.StaticLib("DataStatistics").Function("AddReport", &DataStatistics::AddReport).End();
}

}  // namespace Client
