#pragma once
// Static operations the scripts use to reach the game, its clock and its settings.
#include "app/TimeManager.h"
#include "platform/lua/LuaRef.h"

namespace Client {

class GameUtility {
public:
    // The script object of the current scene.
    static Platform::Lua::LuaTable scene;

    static void OnPause(bool pause);
    // Lua collection, one tick, engine asset unload, then the process heap; logs the sizes.
    static void CollectGarbage();
    static void RegisterGlobalTimeScaleListener(TimeManager::Listener func);
    static void UnregisterGlobalTimeScaleListener(const TimeManager::Listener& func);
    static void RegisterSpecialTimeScaleListener(TimeManager::Listener func);
    static void UnregisterSpecialTimeScaleListener(const TimeManager::Listener& func);
    static void ChangeGameSpeed(float speed);
    static float GetGlobalDeltaTime();
    static float GetUnscaleDeltaTime();
    static void ResetMainLight();
    static void HideLaucherUI();
    static void AddMainLightCullingMask(int layer);
    static void ClearMainLightCullingMask(int layer);
    static bool IsStageClearResources();
    static void SetCurScene(Platform::Lua::LuaTable lt) { scene = std::move(lt); }
};

}  // namespace Client
