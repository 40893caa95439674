#pragma once
// Resource-wide operations. Until the resource layer holds assets there is nothing to unload:
// an unload of unused assets finishes on the routine step after it started.
#include <memory>

namespace VantorEngine {

// The engine's progress of an asynchronous operation.
struct AsyncOperation {
    bool isDone = false;
};

class ResourceTools {
public:
    // Resource-item and template-object disposal wait while this is set.
    static bool IsUnloadingUnusedAssets;
    static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();
};

}  // namespace VantorEngine
