/*
 * Offers the calls for loading resources: the static ResourceTools functions go through the
 * ResourceManager singleton, whose loaders refuse until Init has run. Results arrive through
 * handlers. On top of this, prefabs are cloned into game objects, directly or from a pool, and
 * unused assets are swept in a coroutine. ShaderManager keeps a cache of shaders by name, filled
 * from the shader bundle either in the background or at once on request.
 */
#include "assets/ResourceTools.h"

#include "AssetsMessages.h"
#include "assets/LoadResourceUrlUtils.h"
#include "assets/ResourceConstants.h"
#include "assets/resource/ResourcePools.h"
#include "engine/Console.h"
#include "engine/CoroutineManager.h"
#include "platform/Format.h"
#include "platform/assets/Resources.h"

namespace VantorEngine {

namespace M = ResourceMessages;

Platform::Event<ResourceWrapperBase*> ResourceManager::OnResourceDisposing;
Platform::Event<const ResourceItemPtr&> ResourceManager::OnResourceItemNewed;
Platform::Event<const ResourceItemPtr&> ResourceManager::OnResourceItemDisposing;
Platform::Event<const ResourceItemPtr&> ResourceManager::OnResourceItemHandled;
Platform::Event<const ResourcePrefabPtr&> ResourceManager::OnResourcePrefabNewed;
Platform::Event<const ResourcePrefabPtr&> ResourceManager::OnResourcePrefabDisposing;
Platform::Event<const ResourcePrefabPtr&> ResourceManager::OnResourcePrefabHandled;

// Number of sweeps under way: raised when one starts and lowered by its coroutine when the engine
// has finished.
int ResourceTools::_runningSweeps = 0;

// ---- ResourceManager ----

void ResourceManager::Init() {
    if (IsInited) return;
    // Must be set before the shaders are loaded: that load comes back through ResourceManager and
    // would be refused.
    IsInited = true;
    ResourceManifestManager::Instance().Init();
    ResourceItemManager::Instance().Init();
    // Has to come before LoadAllShaders, which checks this manager's own flag.
    ShaderManager::Instance().Init();
    ShaderManager::Instance().LoadAllShaders();
}

void ResourceManager::Dispose() {
    if (!IsInited) return;
    // Cleared first, so a load requested during the teardown is refused.
    IsInited = false;
    ResourceManifestManager::Instance().Dispose();
    ResourceItemManager::Instance().Dispose();
    ShaderManager::Instance().Dispose();
}

bool ResourceManager::_CheckIsInited() {
    if (IsInited) return true;
    Console::LogError(M::NotInited);
    return false;
}

ResourceItemPtr ResourceManager::LoadResourceItem(const ResourceArgument& argument, ResourceItemHandler handler) {
    if (!_CheckIsInited()) return nullptr;
    // An item without a path is refused, whereas a prefab without one is replaced by the error
    // prefab below.
    if (argument.localPath.empty()) {
        Console::LogError(M::EmptyItemPath);
        return nullptr;
    }
    return ResourceItemManager::Instance().LoadResourceItem(argument, std::move(handler));
}

ResourcePrefabPtr ResourceManager::LoadResourcePrefab(const ResourceArgument& argument, ResourcePrefabHandler handler) {
    if (!_CheckIsInited()) return nullptr;
    // Copied because the path may have to be replaced and the argument is const.
    ResourceArgument arg = argument;
    if (arg.localPath.empty()) {
        Console::LogDesinerError(M::EmptyPrefabPath);
        arg.localPath = M::ErrorPrefab;
    }
    return ResourcePrefab::Create(std::move(arg), std::move(handler));
}

ResourceGroupPtr ResourceManager::LoadResourceGroup(NodeListPtr nodes, ResourceGroupHandler handler) {
    if (!_CheckIsInited()) return nullptr;
    return ResourceGroup::Create(std::move(nodes), std::move(handler));
}

// Goes straight to the manifest manager, without the check for Init that the loaders make.
std::optional<std::vector<std::string>> ResourceManager::GetAllDependencies(const std::string& assetName) {
    return ResourceManifestManager::Instance().GetAllDependencies(assetName);
}

void ResourceManager::ResetForTests() {
    Instance().IsInited = false;
    ResourceManifestManager::Instance().Dispose();
    ShaderManager::Instance().ResetForTests();
    ResourceItem::ResetForTests();
    ResourcePrefab::ResetForTests();
    ResourceTools::ResetForTests();
    ResourceGameObjectPool::ClearPools();
    ResourceNodePool::ClearResourceItems();
    ResourceNodePool::ClearResourcePrefabs();
    // Handlers left from one test would otherwise run in the next. The loops group the events by
    // argument type, since one list cannot mix them.
    for (auto* e : {&OnResourceItemNewed, &OnResourceItemDisposing, &OnResourceItemHandled}) e->Clear();
    for (auto* e : {&OnResourcePrefabNewed, &OnResourcePrefabDisposing, &OnResourcePrefabHandled}) e->Clear();
    OnResourceDisposing.Clear();
}

// ---- ResourceTools ----

ResourceItemPtr ResourceTools::LoadResourceItem(const std::string& localPath, ResourceItemHandler handler) {
    return ResourceManager::Instance().LoadResourceItem(ResourceArgument{localPath}, std::move(handler));
}
ResourceItemPtr ResourceTools::LoadResourceItem(const ResourceArgument& argument, ResourceItemHandler handler) {
    return ResourceManager::Instance().LoadResourceItem(argument, std::move(handler));
}
ResourcePrefabPtr ResourceTools::LoadResourcePrefab(const std::string& localPath, ResourcePrefabHandler handler) {
    return ResourceManager::Instance().LoadResourcePrefab(ResourceArgument{localPath}, std::move(handler));
}
ResourcePrefabPtr ResourceTools::LoadResourcePrefab(const ResourceArgument& argument, ResourcePrefabHandler handler) {
    return ResourceManager::Instance().LoadResourcePrefab(argument, std::move(handler));
}
ResourceGroupPtr ResourceTools::LoadResourceGroup(NodeListPtr nodes, ResourceGroupHandler handler) {
    return ResourceManager::Instance().LoadResourceGroup(std::move(nodes), std::move(handler));
}

// Returns the parent, or null without addParent. The clone hangs under it only once the prefab's
// handler has run, so the parent can still be empty when the caller gets it.
Platform::GameObject* ResourceTools::LoadResourceGameObject(const std::string& localPath,
                                                            std::function<void(Platform::GameObject*)> handler, bool addParent) {
    Platform::GameObject* parent = addParent ? Platform::GameObject::Create() : nullptr;
    // The parent may be destroyed while the prefab loads, so the handler asks the handle again
    // instead of keeping the raw pointer. If it is gone, the clone stays without a parent.
    Platform::GameObjectHandle parentHandle(parent);
    LoadResourcePrefab(localPath, [parentHandle, handler](const ResourcePrefabPtr& node) {
        Platform::GameObject* clone = node->CloneGameObject(nullptr);
        Platform::GameObject* p = parentHandle.get();
        if (p && clone) {
            clone->transform()->SetParent(p->transform(), false);
            // Position and rotation are reset to the parent's; the scale keeps the prefab's value.
            clone->transform()->SetLocalPosition(Platform::Vector3::zero());
            clone->transform()->SetLocalRotation(Platform::Quaternion::identity());
        }
        // Called with null when the cloning failed, unlike in the pooled variant.
        if (handler) handler(clone);
    });
    return parent;
}

ResourceGroupPtr ResourceTools::LoadResourceGroup(const std::shared_ptr<ResourcePreloader>& preloader, ResourceGroupHandler handler) {
    // Without a preloader no group is made and the handler is not called.
    if (!preloader) return nullptr;
    return LoadResourceGroup(preloader->GetNodes(), std::move(handler));
}

namespace {

// Puts a spawned object under the parent, if that still exists, and passes it on. A null clone is
// not reported to the handler.
void Deliver(Platform::GameObjectHandle parent, Platform::GameObject* clone, const std::function<void(Platform::GameObject*)>& handler) {
    Platform::GameObject* p = parent.get();
    if (p && clone) {
        clone->transform()->SetParent(p->transform(), false);
        clone->transform()->SetLocalPosition(Platform::Vector3::zero());
        clone->transform()->SetLocalRotation(Platform::Quaternion::identity());
    }
    if (handler && clone) handler(clone);
}

}  // namespace

Platform::GameObject* ResourceTools::LoadResourceGameObjectByPool(const std::string& localPath,
                                                                  std::function<void(Platform::GameObject*)> handler,
                                                                  bool addParent) {
    Platform::GameObject* parent = addParent ? Platform::GameObject::Create() : nullptr;
    Platform::GameObjectHandle parentHandle(parent);
    // With an existing pool the object is spawned and the handler runs before this function
    // returns. Otherwise both wait for the new pool's callback.
    if (auto pool = ResourceGameObjectPool::GetPool(localPath)) {
        Deliver(parentHandle, pool->Spawn(true), handler);
    } else {
        ResourceGameObjectPool::CreatePool(localPath, [parentHandle, handler](const ResourceGameObjectPoolPtr& p) {
            // A pool without template (its template failed) spawns nothing; nothing is delivered.
            Deliver(parentHandle, p->Spawn(true), handler);
        });
    }
    // Read from the handle again, because the handler may already have run and destroyed the
    // parent.
    return parentHandle.get();
}

// With exceptRoot the object is taken as a parent such as addParent makes: its first child goes to
// the pool and the parent is destroyed. Without it the object itself is pooled.
void ResourceTools::RecycleGameObjectByPool(const std::string& localPath, Platform::GameObject* gameObject, bool exceptRoot) {
    if (!gameObject) return;
    Platform::GameObject* target = gameObject;
    if (exceptRoot) {
        Platform::Transform* child = gameObject->transform()->GetChild(0);
        if (!child) {
            Console::LogWarning(Platform::Format(PoolMessages::NoChildToPool, gameObject->name()));
            // There is nothing to pool, but the empty root still has to go.
            Platform::Object::Destroy(gameObject);
            return;
        }
        // The child must be detached before the root is destroyed, or it would be destroyed with
        // it.
        child->SetParent(nullptr, true);
        Platform::Object::Destroy(gameObject);
        target = child->gameObject();
    }
    ResourceGameObjectPool::RecycleGameObject(localPath, target);
}

void ResourceTools::LoadAllShaders() { ShaderManager::Instance().LoadAllShaders(); }
bool ResourceTools::IsAllShadersLoaded() { return ShaderManager::Instance().IsAllLoaded(); }

// Asks the engine first, then the cache, and last loads from the shader bundle synchronously,
// which holds up the caller. The result is null if none of them has the shader.
std::shared_ptr<Platform::Shader> ResourceTools::GetShader(const std::string& name) {
    if (auto s = Platform::Shader::Find(name)) return s;
    if (auto s = ShaderManager::Instance().GetShader(name)) return s;
    return ShaderManager::Instance().LoadSyncShader(name);
}

namespace {

// The shared pointers are taken by value because the coroutine runs on after its caller has
// returned. The counter is a static member, so its address stays valid as long.
Routine _CoUnloadUnusedAssets(std::shared_ptr<Platform::AsyncOperation> engine, std::shared_ptr<AsyncOperation> operation,
                              int* running) {
    while (!engine->isDone()) co_yield nullptr;
    operation->isDone = true;
    // The test keeps the counter from going negative if it was set back to zero while the sweep
    // ran.
    if (*running > 0) --*running;
}

}  // namespace

// The operation comes back unfinished; callers watch its isDone, which the coroutine sets.
std::shared_ptr<AsyncOperation> ResourceTools::UnloadUnusedAssets() {
    auto operation = std::make_shared<AsyncOperation>();
    ++_runningSweeps;
    auto engine = Platform::Resources::UnloadUnusedAssets();
    CoroutineManager::StartCoroutine(_CoUnloadUnusedAssets(engine, operation, &_runningSweeps));
    return operation;
}

// ---- ShaderManager ----

void ShaderManager::Init() {
    if (IsInited) return;
    IsInited = true;
    _isAllLoaded = false;
}

bool ShaderManager::_CheckIsInited() {
    if (IsInited) return true;
    Console::LogError(M::ShaderNotInited);
    return false;
}

void ShaderManager::LoadAllShaders() {
    if (!_CheckIsInited() || _isAllLoaded) return;
    ResourceTools::LoadResourceItem("shader.ab", [this](const ResourceItemPtr& item) { _OnLoadShaderAssetBundle(item); });
}

void ShaderManager::_OnLoadShaderAssetBundle(const ResourceItemPtr& item) {
    // Held as a member while the coroutine below works on the bundle.
    _shaderResourceItem = item;
    CoroutineManager::StartCoroutine(_CoLoadShaders(item));
}

// The item is taken by value, so the coroutine's frame keeps it alive across the yields.
Routine ShaderManager::_CoLoadShaders(ResourceItemPtr item) {
    ShaderManager& self = Instance();
    // Ends without setting _isAllLoaded, so the shaders still count as not loaded.
    if (!item) co_return;
    while (!item->isLoaded()) co_yield nullptr;
    // An item that finished without a bundle adds no shaders but still counts as loaded below, so
    // code waiting for that flag can go on.
    if (auto bundle = item->assetBundle()) {
        for (const std::string& name : bundle->GetAllAssetNames()) {
            auto request = bundle->LoadAssetAsync(name);
            while (!request->isDone()) co_yield nullptr;
            // Stored under the shader's own name, not the asset's name in the bundle. Assets of
            // other types are passed over.
            if (auto shader = Platform::AssetCast<Platform::Shader>(request->asset())) self._allShaders[shader->name()] = shader;
        }
    }
    self._isAllLoaded = true;
    // The item is kept undisposed: the shader bundle stays loaded for the run.
    self._shaderResourceItem.reset();
}

std::shared_ptr<Platform::Shader> ShaderManager::GetShader(const std::string& name) {
    if (!_CheckIsInited()) return nullptr;
    auto it = _allShaders.find(name);
    return it == _allShaders.end() ? nullptr : it->second;
}

std::shared_ptr<Platform::Shader> ShaderManager::LoadSyncShader(const std::string& name) {
    // Sets the manager up by itself, so a shader can be fetched before ResourceManager::Init. The
    // background load is not started here.
    if (!IsInited) {
        IsInited = true;
        _isAllLoaded = false;
    }
    if (auto it = _allShaders.find(name); it != _allShaders.end()) return it->second;
    if (!_assetBundle) {
        const char* bundlePath = ResourceConstants::ShaderAssetBundleName;
        // The bundle held by the item system is preferred, as the engine does not load the same
        // bundle twice. Reading the file is the fallback.
        _assetBundle = ResourceItem::GetAssetBundle(bundlePath);
        if (!_assetBundle) {
            const std::string path = LoadResourceUrlUtils::GetFullPath(bundlePath);
            if (!path.empty()) _assetBundle = Platform::AssetBundle::LoadFromFile(path, bundlePath);
        }
    }
    if (!_assetBundle) return nullptr;
    const size_t slash = name.find_last_of('/');
    // Assets are looked up by the last part of the shader name: "Custom/UI/Gray" asks the bundle
    // for "Gray".
    const std::string assetName = slash == std::string::npos ? name : name.substr(slash + 1);
    auto shader = _assetBundle->LoadAsset<Platform::Shader>(assetName);
    if (shader) _allShaders[shader->name()] = shader;
    return shader;
}

void ShaderManager::Dispose() {
    if (!IsInited) return;
    IsInited = false;
    _shaderResourceItem.reset();
    _isAllLoaded = false;
    _allShaders.clear();
    if (_assetBundle) {
        // False keeps the shaders already loaded from the bundle alive, as materials may still use
        // them.
        _assetBundle->Unload(false);
        _assetBundle.reset();
    }
}

// Works even when the manager is not initialised, and drops the bundle pointer without unloading
// the bundle, unlike Dispose.
void ShaderManager::ResetForTests() {
    IsInited = false;
    _shaderResourceItem.reset();
    _isAllLoaded = false;
    _allShaders.clear();
    _assetBundle.reset();
}

}  // namespace VantorEngine
