#pragma once
// Resource items: the loadable node of one bundle request. All items of one bundle path
// share one reference-counted wrapper over the loaded bundle; new bundles are read inside the
// frame budget by at most six loader routines working through one queue. Main thread only.
//
// Re-entrancy: a request for a bundle that is already loaded, made while the frame budget
// lasts, runs its handler before the request returns; so does a queued one when a loader can
// start at once. Callers must not rely on storing the returned item before the handler runs.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/resource/ResourceNode.h"
#include "engine/Disposable.h"
#include "engine/Routine.h"
#include "platform/assets/AssetBundle.h"

namespace VantorEngine {

class ResourceItem;
using ResourceItemPtr = std::shared_ptr<ResourceItem>;
using ResourceItemHandler = std::function<void(const ResourceItemPtr&)>;

class ResourceWrapperBase : public ReferenceCounter, public ILocalPath, public std::enable_shared_from_this<ResourceWrapperBase> {
public:
    explicit ResourceWrapperBase(std::string localPath);
    std::string localPath() const override { return _localPath; }
    // Passed to the bundle's unload; nothing sets it, so released bundles keep their objects.
    bool unloadAllLoadedObjects = false;

    virtual std::shared_ptr<Platform::Asset> LoadAsset(const std::string& assetName) = 0;
    virtual Routine LoadAssetAsync(const std::string& assetName) = 0;
    virtual void UnloadAsset(const std::string& assetName) = 0;
    virtual float progress() const = 0;
    virtual std::optional<std::string> error() const = 0;
    virtual bool isLoaded() const = 0;
    virtual std::shared_ptr<Platform::AssetBundle> assetBundle() const = 0;
    virtual std::shared_ptr<Platform::Asset> texture() = 0;
    virtual std::shared_ptr<Platform::Asset> audioClip() = 0;
    virtual std::optional<std::string> text() = 0;
    virtual std::string ToString() const;

protected:
    void _CommonDispose();
    std::string _localPath;
    int _id;
};

class BundleResourceWrapper final : public ResourceWrapperBase {
public:
    explicit BundleResourceWrapper(const std::string& localPath);

    std::shared_ptr<Platform::Asset> MainAsset() const;
    std::shared_ptr<Platform::Asset> LoadAsset(const std::string& assetName) override;
    Routine LoadAssetAsync(const std::string& assetName) override;
    void UnloadAsset(const std::string& assetName) override;
    float progress() const override { return 1.0f; }
    std::optional<std::string> error() const override { return std::nullopt; }
    bool isLoaded() const override { return true; }
    std::shared_ptr<Platform::AssetBundle> assetBundle() const override { return _assetBundle; }
    std::shared_ptr<Platform::Asset> texture() override;
    std::shared_ptr<Platform::Asset> audioClip() override;
    std::optional<std::string> text() override;
    int CachedAssetCount(const std::string& assetName) const;

protected:
    void _DoDispose(bool isManualDisposing) override;

private:
    void _ReleaseAssetBundle();
    static void _MarkDamaged(const std::string& bundlePath, const std::string& file);
    static Routine _CoLoadAssetAsync(std::shared_ptr<BundleResourceWrapper> self, std::string assetName);
    struct AssetResource {
        std::shared_ptr<Platform::Asset> asset;
        int referenceCount = 0;
    };
    std::shared_ptr<Platform::Asset> _targetAsset;
    std::optional<std::string> _targetText;
    std::shared_ptr<Platform::AssetBundle> _assetBundle;
    std::map<std::string, AssetResource> _cachedAssets;
};

class ResourceItem final : public Disposable, public ILocalPath, public IResourceNode, public std::enable_shared_from_this<ResourceItem> {
public:
    static ResourceItemPtr Create(ResourceArgument argument, ResourceItemHandler handler);

    std::string localPath() const override { return argument.localPath; }
    ResourceArgument argument;

    ResourceLocationType GetLocation();
    void CreateResource();
    void Handle();

    void Kill() override;
    bool isKilled() const override { return _state.isKilled; }
    bool isLoaded() const override;
    bool isUseless() const override { return _state.isHandled || _state.isKilled || IsDisposed(); }
    float progress() const override;
    std::int64_t size() const override { return _size; }
    std::optional<std::string> error() const override;
    bool isHandled() const { return _state.isHandled; }

    std::shared_ptr<Platform::Asset> asset() const;
    std::shared_ptr<Platform::AssetBundle> assetBundle() const;
    std::shared_ptr<Platform::Asset> texture() const;
    std::shared_ptr<Platform::Asset> sprite() const;
    std::shared_ptr<Platform::Asset> audioClip() const;
    std::optional<std::string> text() const;
    std::shared_ptr<Platform::Asset> LoadAsset() const;
    Routine LoadAssetAsync();
    std::string ToString() const override;
    const std::shared_ptr<ResourceWrapperBase>& resource() const { return _resource; }

    // The bundle of the cached wrapper of that bundle path, or null.
    static std::shared_ptr<Platform::AssetBundle> GetAssetBundle(const std::string& localPath);
    // Process-wide: bundle path -> wrapper.
    static std::map<std::string, std::shared_ptr<ResourceWrapperBase>>& _cachedResources();
    static void ResetForTests();

    void _DoReallyDispose();

protected:
    void _DoDispose(bool isManualDisposing) override;

private:
    ResourceItem() = default;
    std::shared_ptr<ResourceWrapperBase> _resource;
    ResourcePath _resourcePath;
    ResourceState _state;
    ResourceItemHandler _handler;
    std::int64_t _size = 0;
    int _id = 0;
};

class LoadQueue {
public:
    static constexpr int MaxLoadingCount = 6;
    void Enqueue(const ResourceItemPtr& item);
    void Dispose() { _loadingCount = 0; }
    int loadingCount() const { return _loadingCount; }
    size_t queued() const { return _loadingQueue.size(); }
    void Clear() {
        _loadingQueue.clear();
        _loadingCount = 0;
    }

private:
    Routine _CoLoadResourceItem();
    std::deque<ResourceItemPtr> _loadingQueue;
    int _loadingCount = 0;
};

class ResourceItemManager : public Singleton<ResourceItemManager> {
public:
    ResourceItemPtr LoadResourceItem(ResourceArgument argument, ResourceItemHandler handler);
    void Init() { IsInited = true; }
    void Dispose() { IsInited = false; }
    bool IsInited = false;
    LoadQueue& queue() { return _loadQueue; }

private:
    friend class Singleton<ResourceItemManager>;
    ResourceItemManager() = default;
    LoadQueue _loadQueue;
};

}  // namespace VantorEngine
