#pragma once
// Process-wide state of the asset services: loaded bundles, assets whose bundle was unloaded
// without them, built-in resources and the counters.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/assets/AssetBundle.h"
#include "platform/assets/BundleFile.h"
#include "platform/assets/TemplateCodec.h"

namespace Platform {

struct AssetStore {
    static AssetStore& Get();

    std::vector<std::shared_ptr<AssetBundle>> bundles;
    std::vector<std::shared_ptr<Asset>> orphans;
    std::vector<std::pair<std::string, std::shared_ptr<Asset>>> builtins;
    std::string builtinFolder;
    int filesOpened = 0;
    int asyncLatency = 1;
    bool sweepHeld = false;

    // Frees unheld orphans until none is left to free (a freed template lets go of what it
    // held).
    void Sweep();
};

// The asset of a payload, or null with `error` set.
std::shared_ptr<Asset> DecodeAsset(const BundleEntry& entry, const TemplateReadContext& context, std::string& error);

}  // namespace Platform
