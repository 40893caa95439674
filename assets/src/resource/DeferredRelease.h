#pragma once
// Releases of items and template nodes wait while the engine's sweep of unused assets runs.
#include <memory>

#include "assets/ResourceTools.h"
#include "engine/CoroutineManager.h"

namespace VantorEngine {

template <class T>
Routine _CoDoDispose(std::shared_ptr<T> node) {
    while (ResourceTools::IsUnloadingUnusedAssets()) co_yield nullptr;
    node->_DoReallyDispose();
}

// Now, or on the first routine step after the sweep ends.
template <class T>
void ReleaseAfterSweep(std::shared_ptr<T> node) {
    if (ResourceTools::IsUnloadingUnusedAssets()) CoroutineManager::StartCoroutine(_CoDoDispose(std::move(node)));
    else node->_DoReallyDispose();
}

}  // namespace VantorEngine
