/*
 * Keeps the bundles of a manifest as pairs of a name and its direct dependencies, in the order
 * they were added, and answers each query by a linear scan. The transitive query is built on the
 * direct one.
 */
#include "platform/assets/AssetBundleManifest.h"

#include <deque>
#include <set>

namespace Platform {

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
    std::vector<std::string> out;
    out.reserve(bundles_.size());
    for (const auto& [name, deps] : bundles_) out.push_back(name);
    return out;
}

std::vector<std::string> AssetBundleManifest::GetDirectDependencies(const std::string& bundle) const {
    for (const auto& [name, deps] : bundles_)
        if (name == bundle) return deps;
    return {};
}

// Walks breadth first, nearest dependencies first. `seen` starts with the bundle itself, so the
// cycle A to B to A ends and A is not listed as its own dependency.
std::vector<std::string> AssetBundleManifest::GetAllDependencies(const std::string& bundle) const {
    std::vector<std::string> out;
    std::set<std::string> seen{bundle};
    std::deque<std::string> queue{bundle};
    while (!queue.empty()) {
        std::string next = std::move(queue.front());
        queue.pop_front();
        for (const std::string& dep : GetDirectDependencies(next)) {
            if (!seen.insert(dep).second) continue;
            out.push_back(dep);
            queue.push_back(dep);
        }
    }
    return out;
}

// Adding a known name replaces its list in place, so names stay unique.
void AssetBundleManifest::Add(std::string bundle, std::vector<std::string> dependencies) {
    for (auto& entry : bundles_) {
        if (entry.first == bundle) {
            entry.second = std::move(dependencies);
            return;
        }
    }
    bundles_.emplace_back(std::move(bundle), std::move(dependencies));
}

}  // namespace Platform
