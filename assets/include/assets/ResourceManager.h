#pragma once
// The entry of the runtime resource layer: start-up and shutdown, the readiness check every
// request passes, and the static events through which tools watch items, template nodes and
// bundle wrappers come and go (raised in this order for one template request: item newed,
// item handled, prefab newed, then later prefab handled).
#include "assets/resource/ResourcePrefab.h"
#include "engine/Singleton.h"
#include "platform/Event.h"

namespace VantorEngine {

class ResourceManager : public Singleton<ResourceManager> {
public:
    void Init();
    void Dispose();
    bool IsInited = false;

    // Null (after an error line) before Init or for an empty path.
    ResourceItemPtr LoadResourceItem(const ResourceArgument& argument, ResourceItemHandler handler);
    // An empty path loads the placeholder "prefab/debug/error.ab".
    ResourcePrefabPtr LoadResourcePrefab(const ResourceArgument& argument, ResourcePrefabHandler handler);
    ResourceGroupPtr LoadResourceGroup(NodeListPtr nodes, ResourceGroupHandler handler);
    std::optional<std::vector<std::string>> GetAllDependencies(const std::string& assetName);

    static Platform::Event<ResourceWrapperBase*> OnResourceDisposing;
    static Platform::Event<const ResourceItemPtr&> OnResourceItemNewed;
    static Platform::Event<const ResourceItemPtr&> OnResourceItemDisposing;
    static Platform::Event<const ResourceItemPtr&> OnResourceItemHandled;
    static Platform::Event<const ResourcePrefabPtr&> OnResourcePrefabNewed;
    static Platform::Event<const ResourcePrefabPtr&> OnResourcePrefabDisposing;
    static Platform::Event<const ResourcePrefabPtr&> OnResourcePrefabHandled;

    // Every static of the resource layer back at its start (tests).
    static void ResetForTests();

private:
    friend class Singleton<ResourceManager>;
    ResourceManager() = default;
    bool _CheckIsInited();
};

}  // namespace VantorEngine
