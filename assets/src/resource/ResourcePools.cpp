/*
 * Keeps loaded things by path for reuse. An object pool loads a prefab node, clones one inactive
 * template from it and then hands out copies, taking them back into a queue of free objects. The
 * node pool holds items and prefabs until they are removed or cleared, and disposes them then.
 * Preloaders start loads through these pools and collect the resulting nodes, one per path, while
 * paths with nothing to wait for are only recorded. The pools live in static maps shared by all
 * callers.
 */
#include "assets/resource/ResourcePools.h"

#include <algorithm>

#include "AssetsMessages.h"
#include "assets/ResourceTools.h"
#include "engine/Console.h"
#include "engine/CoroutineManager.h"
#include "engine/GameObjectExtension.h"
#include "engine/TickTools.h"
#include "platform/Exception.h"
#include "platform/Format.h"

namespace VantorEngine {

namespace P = PoolMessages;
using Platform::Format;
using Platform::GameObject;

namespace {

std::map<std::string, ResourceGameObjectPoolPtr>& Pools() {
    static auto* pools = new std::map<std::string, ResourceGameObjectPoolPtr>();
    return *pools;
}

}  // namespace

// ---- object pools ----

void ResourceGameObjectPool::CallHandler(const std::string& path, const ResourceGameObjectPoolPtr& pool, const PoolHandler& handler) {
    try {
        // Thrown inside the try so that a missing handler ends in the same log line as a failing
        // one, and CreatePool's caller is not interrupted.
        if (!handler) throw Platform::ArgumentNullException("handler");
        handler(pool);
    } catch (const std::exception& e) {
        Console::LogError(Format(P::HandlerThrew, path, pool->ToString(), Platform::ExceptionStack(e)));
    }
}

// There is one pool per path, and repeated calls reuse it. The returned value is the prefab node,
// by which loading can be followed; the pool itself reaches the caller through the handler.
IResourceNodePtr ResourceGameObjectPool::CreatePool(const std::string& localPath, PoolHandler handler) {
    auto& pools = Pools();
    auto it = pools.find(localPath);
    ResourceGameObjectPoolPtr pool;
    if (it != pools.end()) {
        pool = it->second;
    } else {
        pool.reset(new ResourceGameObjectPool());
        // Registered before the load starts, so a nested request for the same path finds this pool
        // instead of building a second one.
        pools[localPath] = pool;
        pool->_resourcePrefab = ResourceTools::LoadResourcePrefab(localPath);
    }
    // The handler runs inside this call only when the template exists and the tick has time left;
    // otherwise a routine calls it.
    if (!pool->_gameObject.get() || TickTools::IsTimeout(0.1f)) {
        CoroutineManager::StartCoroutine(_CoLoadResourceGameObjectPool(pool, std::move(handler), localPath));
    } else {
        CallHandler(localPath, pool, handler);
    }
    return pool->_resourcePrefab;
}

Routine ResourceGameObjectPool::_CoLoadResourceGameObjectPool(ResourceGameObjectPoolPtr pool, PoolHandler handler, std::string path) {
    // A separate pointer keeps the node valid across the waits even if the pool is disposed and
    // resets its own. A pool already disposed at this point has no node, and the routine ends
    // without calling the handler.
    const ResourcePrefabPtr node = pool->_resourcePrefab;
    if (!node) co_return;
    while (!node->isLoaded() && !node->isKilled() && !node->IsDisposed()) co_yield nullptr;
    // A node killed or disposed while loading ends the routine, and the handler is not called.
    if (node->isKilled() || node->IsDisposed()) co_return;
    // Several routines can wait on one pool, one for each early CreatePool call. The first to
    // arrive makes the template and the rest reuse it.
    if (!pool->_gameObject.get()) {
        if (GameObject* t = node->CloneGameObject(nullptr)) {
            t->SetActive(false);
            pool->_gameObject = t;
        }
    }
    // Called even if cloning gave no template; Spawn on such a pool returns null unless free
    // objects are queued.
    CallHandler(node->localPath(), pool, handler);
}

// A pool that is registered but still has no template counts as absent, so callers never get one
// that cannot clone yet.
ResourceGameObjectPoolPtr ResourceGameObjectPool::GetPool(const std::string& localPath) {
    auto it = Pools().find(localPath);
    return it != Pools().end() && it->second->_gameObject.get() ? it->second : nullptr;
}

GameObject* ResourceGameObjectPool::Spawn(bool active) {
    GameObject* go = nullptr;
    // Queued objects can be destroyed elsewhere, leaving handles that give null. These are
    // dropped: with a dead handle followed by a live one, the first is discarded and the second
    // returned. Only an empty queue leads to a new clone.
    while (!go && !_gameObjectQueue.empty()) {
        go = _gameObjectQueue.front().get();
        _gameObjectQueue.pop_front();
    }
    if (!go) {
        GameObject* t = _gameObject.get();
        // A pool whose template failed has nothing to clone.
        if (!t) return nullptr;
        go = GameObject::Instantiate(t);
        if (!go) return nullptr;
        go->SetName(t->name());
    }
    GameObjectExtension::SetActiveEx(go, active);
    return go;
}

void ResourceGameObjectPool::Recycle(GameObject* go) {
    if (!go) return;
    Platform::GameObjectHandle h(go);
    // Without this check an object recycled twice would sit in the queue twice, and Spawn would
    // hand it to two users.
    if (std::find(_gameObjectQueue.begin(), _gameObjectQueue.end(), h) != _gameObjectQueue.end()) {
        Console::LogWarning(Format(P::AlreadyQueued, go->name()));
        return;
    }
    // Detached first, so a waiting object no longer hangs under the parent its last user gave it.
    GameObjectExtension::SetParentEx(go, nullptr);
    go->SetActive(false);
    _gameObjectQueue.push_back(h);
}

void ResourceGameObjectPool::Preload(int count, std::function<void(GameObject*)> hander) {
    // Tops the pool up rather than adding count objects: with count 5 and 2 free, it makes 3, and
    // with 5 or more free, none. The number is fixed before the loop, since Recycle changes the
    // queue.
    const int missing = count - freeCount();
    for (int i = 0; i < missing; ++i) {
        GameObject* t = _gameObject.get();
        if (!t) return;
        GameObject* go = GameObject::Instantiate(t);
        go->SetName(t->name());
        // The callback sees the new object before Recycle detaches and deactivates it.
        if (hander) hander(go);
        Recycle(go);
    }
}

// Without a pool for the path nothing could reuse the object, so it is destroyed.
void ResourceGameObjectPool::RecycleGameObject(const std::string& localPath, GameObject* go) {
    if (!go) return;
    auto it = Pools().find(localPath);
    if (it != Pools().end()) it->second->Recycle(go);
    else Platform::Object::Destroy(go);
}

// Destroys only the free objects. Those already spawned stay with their users, and the template
// remains, so the pool can go on cloning.
void ResourceGameObjectPool::Clear() {
    for (auto& h : _gameObjectQueue)
        if (GameObject* go = h.get()) Platform::Object::Destroy(go);
    _gameObjectQueue.clear();
}

// Afterwards the pool has neither free objects nor a template, so Spawn returns null and GetPool
// treats the path as absent.
void ResourceGameObjectPool::_DoDispose(bool) {
    Clear();
    _resourcePrefab.reset();
    _gameObject.Reset();
}

// Drops the map's references only. A pool still held by a caller or a waiting routine lives on,
// and the next CreatePool for its path builds a new one.
void ResourceGameObjectPool::ClearPools() { Pools().clear(); }

std::string ResourceGameObjectPool::ToString() const {
    GameObject* t = _gameObject.get();
    return Format(P::PoolText, t ? t->name() : std::string(), _resourcePrefab ? _resourcePrefab->ToString() : std::string());
}

// ---- node pool ----

std::map<std::string, ResourceItemPtr>& ResourceNodePool::Items() {
    static auto* items = new std::map<std::string, ResourceItemPtr>();
    return *items;
}

std::map<std::string, ResourcePrefabPtr>& ResourceNodePool::Prefabs() {
    static auto* prefabs = new std::map<std::string, ResourcePrefabPtr>();
    return *prefabs;
}

ResourceItemPtr ResourceNodePool::GetResourceItem(const std::string& localPath) {
    auto it = Items().find(localPath);
    return it == Items().end() ? nullptr : it->second;
}

ResourcePrefabPtr ResourceNodePool::GetResourcePrefab(const std::string& localPath) {
    auto it = Prefabs().find(localPath);
    return it == Prefabs().end() ? nullptr : it->second;
}

ResourceItemPtr ResourceNodePool::LoadResourceItem(const std::string& localPath, ResourceItemHandler handler) {
    auto it = Items().find(localPath);
    // The result is stored even if it is null, so later calls for the path do not load again until
    // the entry is removed.
    if (it == Items().end()) it = Items().emplace(localPath, ResourceTools::LoadResourceItem(localPath)).first;
    ResourceItemPtr item = it->second;
    // The handler is called within this call, and only when the item is loaded by now.
    if (item && item->isLoaded() && handler) {
        try {
            handler(item);
        } catch (const std::exception& e) {
            Console::LogError(Format(P::NodeHandlerThrewItem, localPath, Platform::ExceptionStack(e), item->ToString()));
        }
    }
    return item;
}

ResourcePrefabPtr ResourceNodePool::LoadResourcePrefab(const std::string& localPath, ResourcePrefabHandler handler) {
    auto it = Prefabs().find(localPath);
    if (it == Prefabs().end()) {
        // On a first request the handler goes along with the load. For a path already in the map
        // it is called below, if the node is loaded.
        auto node = ResourceTools::LoadResourcePrefab(localPath, std::move(handler));
        Prefabs()[localPath] = node;
        return node;
    }
    ResourcePrefabPtr node = it->second;
    if (node && node->isLoaded() && handler) {
        try {
            handler(node);
        } catch (const std::exception& e) {
            Console::LogError(Format(P::NodeHandlerThrewPrefab, localPath, Platform::ExceptionStack(e), node->ToString()));
        }
    }
    return node;
}

void ResourceNodePool::RemoveResourceItem(const std::string& localPath) {
    auto it = Items().find(localPath);
    if (it == Items().end()) return;
    // The copy keeps the item alive past the erase. Disposing it last means that code called
    // during Dispose no longer finds it in the pool.
    auto item = it->second;
    Items().erase(it);
    if (item) item->Dispose();
}

void ResourceNodePool::RemoveResourcePrefab(const std::string& localPath) {
    auto it = Prefabs().find(localPath);
    if (it == Prefabs().end()) return;
    auto node = it->second;
    Prefabs().erase(it);
    if (node) node->Dispose();
}

void ResourceNodePool::ClearResourceItems() {
    // The map is emptied before anything is disposed, so a Dispose that leads back into this pool
    // cannot invalidate the loop. The clear is needed because a moved-from map is only guaranteed
    // to be valid, not empty.
    auto items = std::move(Items());
    Items().clear();
    for (auto& [path, item] : items)
        if (item) item->Dispose();
}

void ResourceNodePool::ClearResourcePrefabs() {
    auto nodes = std::move(Prefabs());
    Prefabs().clear();
    for (auto& [path, node] : nodes)
        if (node) node->Dispose();
}

void ResourceNodePool::Clear() {
    ClearResourceItems();
    ClearResourcePrefabs();
}

std::vector<std::string> ResourceNodePool::GetResourceItemKeys() {
    std::vector<std::string> keys;
    // The keys come out in sorted order because the map is ordered.
    for (const auto& [k, v] : Items()) keys.push_back(k);
    return keys;
}

std::vector<std::string> ResourceNodePool::GetResourcePrefabKeys() {
    std::vector<std::string> keys;
    for (const auto& [k, v] : Prefabs()) keys.push_back(k);
    return keys;
}

std::string ResourcePathsText(const std::string& title, const std::vector<std::string>& items,
                              const std::vector<std::string>& prefabs) {
    std::string text = "[" + title + "]:\n";
    text += "ResourceItemPaths Total Count:" + std::to_string(items.size()) + "\n";
    for (const auto& path : items) text += "  " + path + "\n";
    text += "ResourcePrefabPaths Total Count:" + std::to_string(prefabs.size()) + "\n";
    for (const auto& path : prefabs) text += "  " + path + "\n";
    return text;
}

void ResourceNodePool::PrintAllResourcePaths() {
    Console::Log(ResourcePathsText("ResourceNodePool", GetResourceItemKeys(), GetResourcePrefabKeys()));
}

// ---- preloaders ----

void ResourcePreloader::Add(const IResourceNodePtr& node, const std::string& localPath) {
    if (!node) return;
    // The shared empty node stands for nothing to load, so only its path is recorded and no node
    // is added to the list.
    if (node == EmptyResourceNode::Instance()) {
        if (!localPath.empty()) _pathCache.insert(localPath);
        return;
    }
    // Groups are flattened: the children are added one by one, nested groups included, and the
    // group itself is neither listed nor its path recorded.
    if (auto* group = dynamic_cast<ResourceGroup*>(node.get())) {
        if (const NodeListPtr& nodes = group->nodes()) {
            // Loops over a copy, so a change to the group's list meanwhile does not break the
            // iteration.
            const NodeList copy = *nodes;
            for (const auto& child : copy) Add(child, {});
        }
        return;
    }
    _AddLeafNode(node);
}

void ResourcePreloader::_AddLeafNode(const IResourceNodePtr& node) {
    auto* withPath = dynamic_cast<ILocalPath*>(node.get());
    if (!withPath) {
        Console::LogError(Format(P::NoLocalPath, node->ToString()));
        return;
    }
    const std::string path = withPath->localPath();
    // Duplicates are judged by path, not by node. An item and a prefab with the same path count as
    // one, and the first one added stays.
    if (_pathCache.count(path)) return;
    _pathCache.insert(path);
    _nodes->push_back(node);
}

void ResourcePreloader::PreloadByGameObjectPool(const std::string& localPath) {
    if (localPath.empty() || Contains(localPath)) return;
    // A pool whose template is ready needs no waiting, so its path is only recorded.
    if (ResourceGameObjectPool::GetPool(localPath)) {
        _pathCache.insert(localPath);
        return;
    }
    // Once the template is ready the callback makes sure that one free object is waiting, while
    // the prefab node goes into the list to be tracked.
    Add(ResourceGameObjectPool::CreatePool(localPath, [](const ResourceGameObjectPoolPtr& pool) { pool->Preload(1, nullptr); }),
        localPath);
}

void ResourcePreloader::PreloadResourceItemByResourceNodePool(const std::string& localPath) {
    if (localPath.empty() || Contains(localPath)) return;
    // Presence in the node pool is enough here, even if the item is still loading; it is then not
    // added to this preloader's nodes.
    if (ResourceNodePool::GetResourceItem(localPath)) {
        _pathCache.insert(localPath);
        return;
    }
    Add(ResourceNodePool::LoadResourceItem(localPath, nullptr), localPath);
}

void ResourcePreloader::PreloadResourcePrefabByResourceNodePool(const std::string& localPath) {
    if (localPath.empty() || Contains(localPath)) return;
    // The same rule as for items: a prefab already in the node pool is recorded by path and not
    // waited for.
    if (ResourceNodePool::GetResourcePrefab(localPath)) {
        _pathCache.insert(localPath);
        return;
    }
    Add(ResourceNodePool::LoadResourcePrefab(localPath, nullptr), localPath);
}

void ResourcePreloaderExtension::AddEx(ResourcePreloader* preloader, const NodeList* nodes) {
    if (!preloader || !nodes) return;
    // Copied because the list may belong to a preloader and Add changes such lists.
    const NodeList copy = *nodes;
    for (const auto& n : copy) preloader->Add(n, {});
}

// Takes over the nodes only. Paths that the other preloader recorded without a node are not
// carried across.
void ResourcePreloaderExtension::AddEx(ResourcePreloader* preloader, const ResourcePreloader* another) {
    if (another) AddEx(preloader, another->GetNodes().get());
}

}  // namespace VantorEngine
