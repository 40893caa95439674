#pragma once
// Reuse on top of the loading layer: object pools per template path (one inactive template
// clone and a queue of free clones), the node pool (items and template nodes loaded once per
// path until removed) and preloaders (nodes de-duplicated by path, waited for as one group).
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "assets/resource/ResourcePrefab.h"

namespace VantorEngine {

class ResourceGameObjectPool;
using ResourceGameObjectPoolPtr = std::shared_ptr<ResourceGameObjectPool>;
using PoolHandler = std::function<void(const ResourceGameObjectPoolPtr&)>;

class ResourceGameObjectPool final : public Disposable, public std::enable_shared_from_this<ResourceGameObjectPool> {
public:
    // Finds or makes the pool of the path; the handler gets the pool once it has a template
    // (at once when it has one and the frame budget lasts). Returns the template node.
    static IResourceNodePtr CreatePool(const std::string& localPath, PoolHandler handler);
    // The pool when it has a template, else null.
    static ResourceGameObjectPoolPtr GetPool(const std::string& localPath);
    // Into the path's pool, or destroyed when the path has none.
    static void RecycleGameObject(const std::string& localPath, Platform::GameObject* gameObject);
    // Forgets every pool (neither cleared nor disposed).
    static void ClearPools();

    Platform::GameObject* gameObject() const { return _gameObject.get(); }
    const ResourcePrefabPtr& GetResourcePrefab() const { return _resourcePrefab; }
    // The oldest free clone, else a new clone named as the template; null without template.
    Platform::GameObject* Spawn(bool active);
    // To the scene root keeping its world pose, inactive, at the end of the free queue; an
    // object already queued is ignored with a warning.
    void Recycle(Platform::GameObject* gameObject);
    // Makes new clones until `count` are free, each handed to `hander` first.
    void Preload(int count, std::function<void(Platform::GameObject*)> hander);
    void Clear();
    int freeCount() const { return static_cast<int>(_gameObjectQueue.size()); }
    std::string ToString() const;

protected:
    void _DoDispose(bool isManualDisposing) override;

private:
    ResourceGameObjectPool() = default;
    static Routine _CoLoadResourceGameObjectPool(ResourceGameObjectPoolPtr pool, PoolHandler handler, std::string path);
    static void CallHandler(const std::string& path, const ResourceGameObjectPoolPtr& pool, const PoolHandler& handler);
    ResourcePrefabPtr _resourcePrefab;
    Platform::GameObjectHandle _gameObject;
    std::deque<Platform::GameObjectHandle> _gameObjectQueue;
};

// "<title>:\n", then "ResourceItemPaths Total Count:<n>\n" and each item path on its own line
// indented by two blanks, then the template paths the same way.
std::string ResourcePathsText(const std::string& title, const std::vector<std::string>& items,
                              const std::vector<std::string>& prefabs);

class ResourceNodePool {
public:
    static ResourceItemPtr GetResourceItem(const std::string& localPath);
    static ResourcePrefabPtr GetResourcePrefab(const std::string& localPath);
    // The stored node of the path (requested on first use); the handler runs at once only
    // when the stored node is loaded already.
    static ResourceItemPtr LoadResourceItem(const std::string& localPath, ResourceItemHandler handler);
    static ResourcePrefabPtr LoadResourcePrefab(const std::string& localPath, ResourcePrefabHandler handler);
    static void RemoveResourceItem(const std::string& localPath);
    static void RemoveResourcePrefab(const std::string& localPath);
    static void Clear();
    static void ClearResourceItems();
    static void ClearResourcePrefabs();
    static std::vector<std::string> GetResourceItemKeys();
    static std::vector<std::string> GetResourcePrefabKeys();
    static void PrintAllResourcePaths();

private:
    static std::map<std::string, ResourceItemPtr>& Items();
    static std::map<std::string, ResourcePrefabPtr>& Prefabs();
};

class ResourcePreloader;
using ResourcePreloaderPtr = std::shared_ptr<ResourcePreloader>;

class ResourcePreloader {
public:
    ResourcePreloader() : _nodes(std::make_shared<NodeList>()) {}
    void Add(const IResourceNodePtr& node, const std::string& localPath = {});
    void PreloadByGameObjectPool(const std::string& localPath);
    void PreloadResourceItemByResourceNodePool(const std::string& localPath);
    void PreloadResourcePrefabByResourceNodePool(const std::string& localPath);
    bool Contains(const std::string& localPath) const { return _pathCache.count(localPath) != 0; }
    void Clear() {
        _pathCache.clear();
        _nodes->clear();
    }
    // The list itself: a group made from the preloader waits on it.
    const NodeListPtr& GetNodes() const { return _nodes; }

private:
    void _AddLeafNode(const IResourceNodePtr& node);
    std::set<std::string> _pathCache;
    NodeListPtr _nodes;
};

struct ResourcePreloaderExtension {
    static void AddEx(ResourcePreloader* preloader, const NodeList* nodes);
    static void AddEx(ResourcePreloader* preloader, const ResourcePreloader* another);
};

}  // namespace VantorEngine
