#pragma once
// The static facade of the resource layer that game code and scripts call.
//
// Re-entrancy: handlers may run before the call that made the request returns (a bundle that
// is already loaded, with frame budget left; a template whose bundle failed), so a caller must
// not store the returned node after the call expecting the handler to see it, nor store a
// result after a call that may already have cleared it.
#include <memory>
#include <string>

#include "assets/ResourceManager.h"
#include "platform/render/Shader.h"

namespace VantorEngine {

class ResourcePreloader;

// The engine's progress of an asynchronous operation, as the game's collection routine polls it.
struct AsyncOperation {
    bool isDone = false;
};

class ResourceTools {
public:
    static ResourceItemPtr LoadResourceItem(const std::string& localPath, ResourceItemHandler handler = nullptr);
    static ResourceItemPtr LoadResourceItem(const ResourceArgument& argument, ResourceItemHandler handler = nullptr);
    static ResourcePrefabPtr LoadResourcePrefab(const std::string& localPath, ResourcePrefabHandler handler = nullptr);
    static ResourcePrefabPtr LoadResourcePrefab(const ResourceArgument& argument, ResourcePrefabHandler handler = nullptr);
    // With `addParent` a new empty parent is returned at once and the clone goes under it at
    // the local origin; else null is returned. The handler gets the clone (or null) later.
    static Platform::GameObject* LoadResourceGameObject(const std::string& localPath,
                                                        std::function<void(Platform::GameObject*)> handler, bool addParent);
    static ResourceGroupPtr LoadResourceGroup(NodeListPtr nodes, ResourceGroupHandler handler = nullptr);
    // A group over the preloader's own node list; null for no preloader.
    static ResourceGroupPtr LoadResourceGroup(const std::shared_ptr<ResourcePreloader>& preloader,
                                              ResourceGroupHandler handler = nullptr);
    // Pooled clones: with `addParent` a new parent is returned at once; the clone (from the
    // path's pool, made on first use) is delivered under it at the local origin, before the
    // call returns when the pool is ready.
    static Platform::GameObject* LoadResourceGameObjectByPool(const std::string& localPath,
                                                              std::function<void(Platform::GameObject*)> handler, bool addParent);
    // Gives a pooled clone back; with `exceptRoot` the object is the wrapper parent of the
    // pooled loading: its first child is pooled and the wrapper destroyed.
    static void RecycleGameObjectByPool(const std::string& localPath, Platform::GameObject* gameObject, bool exceptRoot);

    static void LoadAllShaders();
    static bool IsAllShadersLoaded();
    // Built-in shaders first, then the shader bundle's table, then a synchronous load by name.
    static std::shared_ptr<Platform::Shader> GetShader(const std::string& name);

    // Starts the engine's sweep of unused assets; releases wait while any sweep runs.
    static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();
    static bool IsUnloadingUnusedAssets() { return _runningSweeps > 0; }
    static void ResetForTests() { _runningSweeps = 0; }

private:
    static int _runningSweeps;
};

class ShaderManager : public Singleton<ShaderManager> {
public:
    void Init();
    void Dispose();
    void LoadAllShaders();
    bool IsAllLoaded() const { return _isAllLoaded; }
    std::shared_ptr<Platform::Shader> GetShader(const std::string& name);
    std::shared_ptr<Platform::Shader> LoadSyncShader(const std::string& name);
    bool IsInited = false;
    int shaderCount() const { return static_cast<int>(_allShaders.size()); }
    void ResetForTests();

private:
    friend class Singleton<ShaderManager>;
    ShaderManager() = default;
    bool _CheckIsInited();
    void _OnLoadShaderAssetBundle(const ResourceItemPtr& item);
    static Routine _CoLoadShaders(ResourceItemPtr item);
    ResourceItemPtr _shaderResourceItem;
    bool _isAllLoaded = false;
    std::map<std::string, std::shared_ptr<Platform::Shader>> _allShaders;
    std::shared_ptr<Platform::AssetBundle> _assetBundle;
};

}  // namespace VantorEngine
