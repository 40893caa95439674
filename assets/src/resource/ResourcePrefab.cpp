#include "assets/resource/ResourcePrefab.h"

#include "AssetsMessages.h"
#include "DeferredRelease.h"
#include "assets/LoadResourceUrlUtils.h"
#include "assets/ResourceConstants.h"
#include "assets/ResourceTools.h"
#include "engine/Console.h"
#include "engine/CoroutineManager.h"
#include "engine/PathTool.h"
#include "platform/Exception.h"
#include "platform/Format.h"

namespace VantorEngine {

namespace M = ResourceMessages;
using Platform::Format;

namespace {
int gPrefabIds = 0;
std::string FileName(const std::string& path) { return PathTool::GetFileName(path, false); }
}  // namespace

// ---- groups ----

ResourceGroupPtr ResourceGroup::Create(NodeListPtr nodes, ResourceGroupHandler handler) {
    ResourceGroupPtr group(new ResourceGroup());
    group->_nodes = std::move(nodes);
    Routine routine = _CoLoadNodes(group, std::move(handler));
    group->_LoadNodeRoutine = routine.ptr();
    CoroutineManager::StartCoroutine(routine);
    return group;
}

Routine ResourceGroup::_CoLoadNodes(std::shared_ptr<ResourceGroup> self, ResourceGroupHandler handler) {
    const NodeListPtr list = self->_nodes;
    if (!list) co_return;
    const size_t start = list->size();
    for (size_t i = 0; i < start; ++i) {
        if (list->size() < start) {
            Console::LogError(Format(M::GroupCleared, static_cast<int>(start), static_cast<int>(list->size())));
            co_return;
        }
        IResourceNodePtr node = (*list)[i];
        if (!node) continue;
        while (!node->isUseless()) co_yield nullptr;
    }
    if (list->size() < start) {
        Console::LogError(Format(M::GroupCleared, static_cast<int>(start), static_cast<int>(list->size())));
        co_return;
    }
    self->_LoadNodeRoutine.reset();
    self->_state.isLoaded = true;
    if (handler) {
        try {
            handler(self);
        } catch (const std::exception& e) {
            Console::LogError(Format(M::GroupHandlerThrew, Platform::ExceptionStack(e), self->ToString()));
        }
    }
    self->_state.isHandled = true;
}

void ResourceGroup::Kill() {
    if (_state.isKilled) return;
    _state.isKilled = true;
    if (_nodes) {
        const NodeList nodes = *_nodes;
        for (const auto& n : nodes)
            if (n) n->Kill();
    }
    if (auto routine = _LoadNodeRoutine.lock()) CoroutineManager::StopCoroutine(routine);
    _LoadNodeRoutine.reset();
}

std::int64_t ResourceGroup::size() const {
    std::int64_t total = 0;
    if (_nodes)
        for (const auto& n : *_nodes)
            if (n) total += n->size();
    return total;
}

float ResourceGroup::progress() const {
    if (!_nodes) return 1.0f;
    const std::int64_t total = size();
    if (total <= 0) return 1.0f;
    float weighted = 0;
    for (const auto& n : *_nodes)
        if (n) weighted += static_cast<float>(n->size()) * n->progress();
    return weighted / static_cast<float>(total);
}

std::string ResourceGroup::ToString() const {
    return Format(M::GroupText, progress(), isKilled(), isLoaded(), isUseless(), _nodes ? static_cast<int>(_nodes->size()) : 0);
}

// ---- template nodes ----

ResourcePrefabPtr ResourcePrefab::Create(ResourceArgument argument, ResourcePrefabHandler handler) {
    ResourcePrefabPtr node(new ResourcePrefab());
    node->_resourcePath = ResourcePath::Create(argument.localPath);
    node->argument.localPath = node->_resourcePath.bundlePath;
    node->_id = ++gPrefabIds;
    std::weak_ptr<ResourcePrefab> weak = node;
    ResourceItemPtr item = ResourceTools::LoadResourceItem(node->argument.localPath, [weak](const ResourceItemPtr& i) {
        if (auto self = weak.lock()) self->_OnLoadPrefab(i);
    });
    if (item) {
        node->_prefabResourceItem = item;
        node->_size = item->size();
    } else if (node->_prefabLoadStage == ResourceLoadStage::Unstarted) {
        // The item was refused (no bundle part): the node completes with nothing to clone.
        node->_error = Format(M::PrefabNoBundle, node->argument.localPath);
        node->_OnLoadAll();
    }
    if (node->_prefabLoadStage == ResourceLoadStage::Unstarted) node->_prefabLoadStage = ResourceLoadStage::BundleLoading;
    Routine routine = _CoLoadInnerResourcePrefab(node, std::move(handler));
    node->_loadingInnerRoutine = routine.ptr();
    CoroutineManager::StartCoroutine(routine);
    ResourceManager::OnResourcePrefabNewed.Raise(node);
    return node;
}

void ResourcePrefab::_OnLoadPrefab(const ResourceItemPtr& item) {
    _prefabResourceItem = item;
    _size = item->size();
    if (const auto e = item->error(); e && !e->empty()) {
        _error = Format(M::PrefabItemError, FileName(item->localPath()), item->ToString(), *e);
        return _OnLoadAll();
    }
    if (!item->assetBundle()) {
        _error = Format(M::PrefabNoBundle, item->ToString());
        return _OnLoadAll();
    }
    // Without a dependency list (no manifest) the template counts as having none; the
    // manifest's own error line says why.
    const auto deps = ResourceManager::Instance().GetAllDependencies(item->localPath());
    _dependencyNodes = std::make_shared<NodeList>();
    if (deps) {
        for (const std::string& name : *deps)
            _dependencyNodes->push_back(ResourceTools::LoadResourceItem(name, &ResourcePrefab::_OnLoadDependencyItem));
    }
    std::weak_ptr<ResourcePrefab> weak = weak_from_this();
    _dependencyResourceGroup = ResourceGroup::Create(_dependencyNodes, [weak](const ResourceGroupPtr&) {
        if (auto self = weak.lock()) self->_OnLoadAll();
    });
}

void ResourcePrefab::_OnLoadDependencyItem(const ResourceItemPtr& item) {
    if (const auto e = item->error(); e && !e->empty()) {
        Console::LogError(Format(M::DependencyError, FileName(item->localPath()), *e, item->ToString()));
    } else if (!item->assetBundle()) {
        Console::LogError(Format(M::DependencyNoBundle, FileName(item->localPath()), std::string("null"), item->ToString()));
    }
}

void ResourcePrefab::_OnLoadAll() {
    _prefabLoadStage = ResourceLoadStage::BundleLoaded;
    if (_error) Console::LogError(Format(M::PrefabLoadError, _id, localPath(), *_error));
}

Routine ResourcePrefab::_CoLoadInnerResourcePrefab(std::shared_ptr<ResourcePrefab> self, ResourcePrefabHandler handler) {
    while (self->_prefabLoadStage != ResourceLoadStage::BundleLoaded) co_yield nullptr;
    if (self->_prefabResourceItem && self->_prefabResourceItem->asset()) co_yield nullptr;
    self->_loadingInnerRoutine.reset();
    self->_state.isLoaded = true;
    self->_prefabLoadStage = ResourceLoadStage::AssetLoaded;
    if (handler) handler(self);
    self->_state.isHandled = true;
    ResourceManager::OnResourcePrefabHandled.Raise(self);
}

Platform::GameObject* ResourcePrefab::CloneGameObject(Platform::Transform* parent) {
    if (!_prefabResourceItem) return nullptr;
    auto asset = Platform::AssetCast<Platform::TemplateAsset>(_prefabResourceItem->asset());
    if (!asset || !asset->gameObject()) return nullptr;
    Platform::GameObject* clone = parent ? Platform::GameObject::Instantiate(asset->gameObject(), parent, false)
                                         : Platform::GameObject::Instantiate(asset->gameObject());
    if (!clone) return nullptr;
    clone->SetActive(true);
    clone->SetName(asset->name());
    return clone;
}

void ResourcePrefab::Kill() {
    if (_state.isKilled) return;
    _state.isKilled = true;
    if (auto routine = _loadingInnerRoutine.lock()) CoroutineManager::StopCoroutine(routine);
    _loadingInnerRoutine.reset();
}

float ResourcePrefab::progress() const {
    if (_state.isLoaded || !_prefabResourceItem) return 1.0f;
    return _prefabResourceItem->progress();
}

std::string ResourcePrefab::ToString() const {
    return Format(M::PrefabText, _id, localPath(), progress(), isLoaded(), isKilled(), IsDisposed());
}

void ResourcePrefab::_DoDispose(bool) { ReleaseAfterSweep(shared_from_this()); }

void ResourcePrefab::_DoReallyDispose() {
    ResourceManager::OnResourcePrefabDisposing.Raise(shared_from_this());
    if (_prefabResourceItem) {
        auto item = std::move(_prefabResourceItem);
        _prefabResourceItem.reset();
        item->Dispose();
    }
    _dependencyResourceGroup.reset();
}

void ResourcePrefab::ResetForTests() { gPrefabIds = 0; }

// ---- the manifest ----

void ResourceManifestManager::Init() {
    if (IsInited) return;
    IsInited = true;
    const char* bundlePath = ResourceConstants::TopGabWithExtension;
    const std::string path = LoadResourceUrlUtils::GetFullPath(bundlePath);
    auto bundle = path.empty() ? nullptr : Platform::AssetBundle::LoadFromFile(path, bundlePath);
    if (!bundle) {
        Console::LogError(Format(M::ManifestMissing, path));
        return;
    }
    // The manifest bundle stays loaded for the rest of the run.
    _assetBundleManifest = bundle->LoadAsset<Platform::AssetBundleManifest>(Platform::AssetBundleManifest::AssetName);
}

void ResourceManifestManager::Dispose() {
    if (!IsInited) return;
    _assetBundleManifest.reset();
    IsInited = false;
}

std::optional<std::vector<std::string>> ResourceManifestManager::GetAllDependencies(const std::string& abName) {
    if (!_assetBundleManifest) {
        Console::LogError(Format(M::ManifestNull, abName));
        return std::nullopt;
    }
    return _assetBundleManifest->GetAllDependencies(abName);
}

}  // namespace VantorEngine
