#include "engine/VantorMain.h"

#include "engine/CoroutineManager.h"
#include "engine/Loom.h"
#include "engine/TickTools.h"
#include "engine/VantorLogger.h"

namespace VantorEngine {

std::function<void()> EngineHooks::InitBaseUrl;
std::function<void()> EngineHooks::TickGestures;

void VantorMain::Init() {
    if (isInited_) return;
    VantorLogger::Init();
    if (EngineHooks::InitBaseUrl) EngineHooks::InitBaseUrl();
    isInited_ = true;
}

void VantorMain::Release() {
    if (!isInited_) return;
    VantorLogger::Release();
    isInited_ = false;
}

void VantorMain::Tick(float deltaTime) {
    if (!isInited_) return;
    VantorLogger::Update();
    if (EngineHooks::TickGestures) EngineHooks::TickGestures();
    VantorEngineMain::Tick(deltaTime);
}

void VantorEngineMain::Tick(float deltaTime) {
    TickTools::Tick(deltaTime);
    CoroutineManager::Tick();
    Loom::Instance().Tick();
}

}  // namespace VantorEngine
