#include "assets/ResourceTools.h"

#include "engine/CoroutineManager.h"
#include "engine/Routine.h"

namespace VantorEngine {

bool ResourceTools::IsUnloadingUnusedAssets = false;

namespace {

Routine _CoUnloadUnusedAssets(std::shared_ptr<AsyncOperation> operation) {
    // No asset is held yet, so the engine's unload has nothing to walk.
    operation->isDone = true;
    ResourceTools::IsUnloadingUnusedAssets = false;
    co_return;
}

}  // namespace

std::shared_ptr<AsyncOperation> ResourceTools::UnloadUnusedAssets() {
    auto operation = std::make_shared<AsyncOperation>();
    IsUnloadingUnusedAssets = true;
    CoroutineManager::StartCoroutine(_CoUnloadUnusedAssets(operation));
    return operation;
}

}  // namespace VantorEngine
