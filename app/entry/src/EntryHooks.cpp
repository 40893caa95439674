/*
 * Points two engine hooks and two Lua hooks at functions of higher layers, which lower code then
 * calls without including them; running it again assigns the same values.
 */
#include "entry/EntryHooks.h"

#include "app/lua/LuaHooks.h"
#include "assets/LoadResourceUrlUtils.h"
#include "debug/SignGestureManager.h"
#include "engine/VantorMain.h"

namespace Client {

void InstallEngineHooks() {
    VantorEngine::EngineHooks::InitBaseUrl = &LoadResourceUrlUtils::InitBaseUrl;
    VantorEngine::EngineHooks::TickGestures = &SignGestureManager::Tick;
    LuaHooks::GetFullPath = &LoadResourceUrlUtils::GetFullPath;
    LuaHooks::LoadFromInternet = &LoadResourceUrlUtils::LoadFromInternet;
}

}  // namespace Client
