#pragma once
// The dependency manifest of all bundles of a build: the asset "BundleManifest" of "gab.ab",
// written by the bundle packer from the bundles' direct dependencies.
#include <string>
#include <utility>
#include <vector>

#include "platform/assets/Asset.h"

namespace Platform {

class AssetBundleManifest final : public Asset {
public:
    static constexpr const char* AssetName = "BundleManifest";

    AssetKind kind() const override { return AssetKind::Manifest; }

    // Bundle names in the manifest's order.
    std::vector<std::string> GetAllAssetBundles() const;
    // The bundle's own dependencies as listed; empty for an unknown bundle.
    std::vector<std::string> GetDirectDependencies(const std::string& bundle) const;
    // Direct and indirect dependencies, breadth first, each name once, never the bundle itself
    // (also when a cycle leads back to it).
    std::vector<std::string> GetAllDependencies(const std::string& bundle) const;

    // Adds a bundle with its direct dependencies (a repeated name replaces its list).
    void Add(std::string bundle, std::vector<std::string> dependencies);

private:
    std::vector<std::pair<std::string, std::vector<std::string>>> bundles_;
};

}  // namespace Platform
