#pragma once
// Bundles, the manifest and shaders. Until the resource layer lands there is nothing to load:
// Init and Dispose only keep the inited flag.
#include "engine/Singleton.h"

namespace VantorEngine {

class ResourceManager : public Singleton<ResourceManager> {
public:
    void Init() {
        if (!IsInited) IsInited = true;
    }
    void Dispose() {
        if (IsInited) IsInited = false;
    }
    bool IsInited = false;

private:
    friend class Singleton<ResourceManager>;
    ResourceManager() = default;
};

}  // namespace VantorEngine
