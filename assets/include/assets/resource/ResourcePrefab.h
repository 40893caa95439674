#pragma once
// Template nodes (an object template's bundle and its dependencies), groups (one wait over
// many nodes, weighted by size) and the dependency manifest. Main thread only.
//
// Re-entrancy: a group's or template node's first routine step runs inside its constructor
// while the frame budget lasts, so a template node whose bundle failed, or a group over done
// nodes, may complete before the creating call returns.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/resource/ResourceItem.h"
#include "platform/assets/AssetBundleManifest.h"
#include "platform/scene/GameObject.h"

namespace VantorEngine {

using NodeList = std::vector<IResourceNodePtr>;
using NodeListPtr = std::shared_ptr<NodeList>;

class ResourceGroup;
using ResourceGroupPtr = std::shared_ptr<ResourceGroup>;
using ResourceGroupHandler = std::function<void(const ResourceGroupPtr&)>;

class ResourceGroup final : public IResourceNode, public std::enable_shared_from_this<ResourceGroup> {
public:
    // `nodes` is the caller's list itself: a caller that shrinks it while the group waits
    // makes the group end without completing.
    static ResourceGroupPtr Create(NodeListPtr nodes, ResourceGroupHandler handler);
    const NodeListPtr& nodes() const { return _nodes; }

    void Kill() override;
    bool isKilled() const override { return _state.isKilled; }
    bool isLoaded() const override { return _state.isLoaded; }
    bool isUseless() const override { return _state.isHandled || _state.isKilled; }
    float progress() const override;
    std::int64_t size() const override;
    std::optional<std::string> error() const override { return std::string(); }
    std::string ToString() const override;

private:
    ResourceGroup() = default;
    static Routine _CoLoadNodes(std::shared_ptr<ResourceGroup> self, ResourceGroupHandler handler);
    NodeListPtr _nodes;
    ResourceState _state;
    // Weak: the running routine holds the group, not the other way round.
    std::weak_ptr<IRoutine> _LoadNodeRoutine;
};

class ResourcePrefab;
using ResourcePrefabPtr = std::shared_ptr<ResourcePrefab>;
using ResourcePrefabHandler = std::function<void(const ResourcePrefabPtr&)>;

class ResourcePrefab final : public Disposable, public ILocalPath, public IResourceNode,
                             public std::enable_shared_from_this<ResourcePrefab> {
public:
    static ResourcePrefabPtr Create(ResourceArgument argument, ResourcePrefabHandler handler);
    ResourceArgument argument;
    std::string localPath() const override { return argument.localPath; }

    // A new active clone of the bundle's first asset named exactly as it, or null.
    Platform::GameObject* CloneGameObject(Platform::Transform* parent = nullptr);

    void Kill() override;
    bool isKilled() const override { return _state.isKilled; }
    bool isLoaded() const override { return _state.isLoaded; }
    bool isUseless() const override { return _state.isHandled || _state.isKilled || IsDisposed(); }
    float progress() const override;
    std::int64_t size() const override { return _size; }
    std::optional<std::string> error() const override { return _error; }
    std::string ToString() const override;
    ResourceLoadStage stage() const { return _prefabLoadStage; }
    const ResourceItemPtr& prefabItem() const { return _prefabResourceItem; }

    void _DoReallyDispose();
    static void ResetForTests();

protected:
    void _DoDispose(bool isManualDisposing) override;

private:
    ResourcePrefab() = default;
    void _OnLoadPrefab(const ResourceItemPtr& item);
    void _OnLoadAll();
    static void _OnLoadDependencyItem(const ResourceItemPtr& item);
    static Routine _CoLoadInnerResourcePrefab(std::shared_ptr<ResourcePrefab> self, ResourcePrefabHandler handler);

    ResourcePath _resourcePath;
    ResourceState _state;
    ResourceLoadStage _prefabLoadStage = ResourceLoadStage::Unstarted;
    std::weak_ptr<IRoutine> _loadingInnerRoutine;
    ResourceItemPtr _prefabResourceItem;
    ResourceGroupPtr _dependencyResourceGroup;
    NodeListPtr _dependencyNodes;
    std::int64_t _size = 0;
    std::optional<std::string> _error;
    int _id = 0;
};

class ResourceManifestManager : public Singleton<ResourceManifestManager> {
public:
    void Init();
    void Dispose();
    // All dependencies of a bundle, or null without a manifest (after an error line).
    std::optional<std::vector<std::string>> GetAllDependencies(const std::string& abName);
    bool IsInited = false;

private:
    friend class Singleton<ResourceManifestManager>;
    ResourceManifestManager() = default;
    std::shared_ptr<Platform::AssetBundleManifest> _assetBundleManifest;
};

}  // namespace VantorEngine
