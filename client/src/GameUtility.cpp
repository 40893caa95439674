/*
 * Static helpers that mostly pass calls on to the game, time manager and launcher singletons.
 * Garbage collection is different: it runs as a coroutine, so the call returns before the work is
 * finished. The light mask helpers edit bits directly and do nothing while the game has no main
 * light.
 */
#include "client/GameUtility.h"

#include <malloc.h>

#include <cstdint>

#include "app/lua/LuaManager.h"
#include "assets/ResourceTools.h"
#include "assets/launcher/UIDownload.h"
#include "engine/CoroutineManager.h"
#include "engine/Routine.h"
#include "client/Game.h"
#include "client/GameSetting.h"
#include "platform/Application.h"
#include "platform/EngineConsole.h"
#include "platform/Format.h"

namespace Client {

Platform::Lua::LuaTable GameUtility::scene;

namespace {

// Bytes of the process heap in use, without collecting.
std::int64_t HeapInUse() { return static_cast<std::int64_t>(::mallinfo2().uordblks); }

VantorEngine::Routine _CoCollectGarbage() {
    const std::int64_t before = HeapInUse();
    // Lua is collected before assets are unloaded, so assets that only dead Lua objects still held
    // can count as unused.
    LuaManager::Instance().CollectGarbage();
    co_yield nullptr;
    auto unload = VantorEngine::ResourceTools::UnloadUnusedAssets();
    while (!unload->isDone) co_yield nullptr;
    // The process heap's full collection: hand freed pages back to the system.
    ::malloc_trim(0);
    // Trimming returns free pages without changing the bytes in use, so the difference comes from
    // what was freed or allocated since the start. Falling from 300 to 250 MiB logs a total of
    // 250M and a collect of 50M; growth logs a negative figure.
    const std::int64_t after = HeapInUse();
    Platform::EngineConsole::Log(
        Platform::Format("[Game] Total Memory: {0}M, Collect: {1}M", after / 1048576, (before - after) / 1048576));
}

}  // namespace

void GameUtility::OnPause(bool pause) { Game::Instance().OnPause(pause); }

void GameUtility::CollectGarbage() { VantorEngine::CoroutineManager::StartCoroutine(_CoCollectGarbage()); }

void GameUtility::RegisterGlobalTimeScaleListener(TimeManager::Listener func) {
    TimeManager::Instance().AddGlobalTimeScaleChanged(std::move(func));
}
void GameUtility::UnregisterGlobalTimeScaleListener(const TimeManager::Listener& func) {
    TimeManager::Instance().RemoveGlobalTimeScaleChanged(func);
}
void GameUtility::RegisterSpecialTimeScaleListener(TimeManager::Listener func) {
    TimeManager::Instance().AddSpecialTimeScaleChanged(std::move(func));
}
void GameUtility::UnregisterSpecialTimeScaleListener(const TimeManager::Listener& func) {
    TimeManager::Instance().RemoveSpecialTimeScaleChanged(func);
}

void GameUtility::ChangeGameSpeed(float speed) {
    TimeManager::Instance().SetGlobalBaseTimeScale(speed);
    // Clears an earlier extra scale, so it does not linger on top of the new speed.
    TimeManager::Instance().SetGlobalExtraTimeScale(1);
}

float GameUtility::GetGlobalDeltaTime() { return TimeManager::Instance().GetGlobalDeltaTime(); }
float GameUtility::GetUnscaleDeltaTime() { return TimeManager::Instance().GetUnscaleDeltaTime(); }
void GameUtility::ResetMainLight() { Game::Instance().ResetMainLight(); }
void GameUtility::HideLaucherUI() { Launcher::UIDownload::Instance().Hide(); }

void GameUtility::AddMainLightCullingMask(int layer) {
    // Layer 5 sets bit value 32. The & 31 keeps the shift within the int's width, so layer 33
    // wraps to layer 1.
    if (auto* light = Game::Instance().MainLight()) light->cullingMask |= 1 << (layer & 31);
}

void GameUtility::ClearMainLightCullingMask(int layer) {
    if (auto* light = Game::Instance().MainLight()) light->cullingMask &= ~(1 << (layer & 31));
}

bool GameUtility::IsStageClearResources() {
    // BigMemory is worked out in GameSetting::InitSettings, so ask only after that has run.
    return Platform::Application::platform() == Platform::RuntimePlatform::Android && GameSetting::Instance().BigMemory;
}

}  // namespace Client
