#include "entry/EntryHooks.h"

#include "assets/LoadResourceUrlUtils.h"
#include "debug/SignGestureManager.h"
#include "engine/VantorMain.h"

namespace Client {

void InstallEngineHooks() {
    VantorEngine::EngineHooks::InitBaseUrl = &LoadResourceUrlUtils::InitBaseUrl;
    VantorEngine::EngineHooks::TickGestures = &SignGestureManager::Tick;
}

}  // namespace Client
