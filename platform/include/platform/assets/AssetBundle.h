#pragma once
// Asset bundles: files of named, typed assets (BundleFile.h). A loaded bundle is one shared
// object; every holder sees its unload. Loading the same file twice gives two bundles.
//
// Loaded assets are kept by their bundle, so loading a name twice gives the same object.
// Unload(false) lets the bundle go but keeps what was loaded alive (the unused-asset sweep of
// Resources.h frees what nobody holds); Unload(true) destroys the loaded assets too.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/assets/BundleFile.h"

namespace Platform {

class AssetBundle;

// A pending asynchronous asset load. It completes at its first poll (isDone) after the next
// end of frame (or after as many ends of frame as the latency says), with the asset the
// synchronous load gives.
class AssetBundleRequest {
public:
    bool isDone();
    // The asset once done, else null.
    std::shared_ptr<Asset> asset();
    float progress() { return isDone() ? 1.0f : 0.0f; }

private:
    friend class AssetBundle;
    std::weak_ptr<AssetBundle> bundle_;
    std::string name_;
    long long readyAt_ = 0;
    bool done_ = false;
    std::shared_ptr<Asset> asset_;
};

class AssetBundle : public std::enable_shared_from_this<AssetBundle> {
public:
    // The bundle in the file (a plain path or a "file://" URL), or null with one error line
    // naming the file when it is missing or no valid bundle. `referenceName` is the logical
    // bundle path other bundles' references use ("shared/materials.ab"), for files whose name
    // differs from it (a content digest in the file name); empty when the file name serves.
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path, std::string_view referenceName = {});
    // The same over bytes in memory; `name` stands for the file in texts and references.
    static std::shared_ptr<AssetBundle> LoadFromMemory(std::string_view bytes, const std::string& name);

    // The path it was loaded from (without "file://"). References "x.ab/asset" find a loaded
    // bundle whose name is "x.ab" or ends in "/x.ab", or whose reference name is "x.ab".
    const std::string& name() const { return name_; }
    const std::string& referenceName() const { return referenceName_; }
    // Asset names in stored order; the first is the main asset.
    std::vector<std::string> GetAllAssetNames() const;
    bool Contains(std::string_view assetName) const;
    bool isUnloaded() const { return unloaded_; }

    // The asset of that name (exact, else compared without extensions), loaded on first use
    // and then kept; null when missing, after Unload, or when its payload is malformed (one
    // error line naming bundle and asset).
    std::shared_ptr<Asset> LoadAsset(std::string_view assetName);
    template <class T>
    std::shared_ptr<T> LoadAsset(std::string_view assetName) {
        return AssetCast<T>(LoadAsset(assetName));
    }
    std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string_view assetName);

    // Leaves the registry of loaded bundles; later loads give null. With
    // `unloadAllLoadedObjects` the assets loaded from it are destroyed (templates' objects
    // read as missing); without, they stay valid until nobody holds them and the sweep runs.
    void Unload(bool unloadAllLoadedObjects);

    // Loaded bundles in load order.
    static std::vector<std::shared_ptr<AssetBundle>> GetAllLoadedAssetBundles();
    static void UnloadAllAssetBundles(bool unloadAllObjects);
    // A loaded bundle by the reference rule of name(), or null.
    static std::shared_ptr<AssetBundle> FindLoaded(std::string_view bundleName);

    // Ends of frame an asynchronous load waits (1 by default, at least 1).
    static void SetAsyncLatencyFrames(int frames);

    // Test counters: bundle files opened so far, bundles loaded now.
    static int filesOpened();
    static int loadedCount();
    // Drops every bundle and orphaned asset, resets the counters and the latency.
    static void ResetForTests();

    ~AssetBundle();

private:
    friend class Resources;
    AssetBundle() = default;
    const BundleEntry* FindEntry(std::string_view assetName) const;
    std::shared_ptr<Asset> Decode(const BundleEntry& entry);

    std::string name_;
    std::string referenceName_;
    std::vector<BundleEntry> entries_;
    std::vector<std::pair<std::string, std::shared_ptr<Asset>>> loaded_;
    std::vector<std::string> resolving_;
    bool unloaded_ = false;
};

}  // namespace Platform
