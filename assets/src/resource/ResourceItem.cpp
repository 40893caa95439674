/*
 * Turns a local path into a bundle path and an asset name, and shares one reference-counted
 * wrapper per bundle between the items that name it. A request creates an item; if its bundle is
 * already cached and the tick has time left it is handled at once, otherwise a queue routine
 * creates the wrapper, waits for it and handles the item. Items take a reference when they attach
 * to a wrapper and give it back on release, and the last release removes the wrapper from the
 * static cache and disposes it. Release waits for a running asset sweep, so an item can outlast
 * its Dispose call.
 */
#include "assets/resource/ResourceItem.h"

#include "AssetsMessages.h"
#include "DeferredRelease.h"
#include <filesystem>

#include "assets/LoadResourceUrlUtils.h"
#include "assets/ResourceMapping.h"
#include "assets/ResourceManager.h"
#include "assets/ResourceTools.h"
#include "engine/Console.h"
#include "engine/CoroutineManager.h"
#include "engine/FileTool.h"
#include "engine/OS.h"
#include "engine/TickTools.h"
#include "platform/Exception.h"
#include "platform/Format.h"
#include "platform/assets/Resources.h"
#include "platform/render/Sprite.h"

namespace VantorEngine {

namespace M = ResourceMessages;
using Platform::Format;

namespace {

// Both counters are raised before use, so the first wrapper and the first item get id 1. They are
// plain ints without locking.
int gWrapperIds = 0;
int gItemIds = 0;

std::string ToLower(std::string s) {
    // The cast to unsigned char matters: tolower is undefined for negative values, which a plain
    // char can hold for bytes above 127.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string ErrorText(const std::optional<std::string>& e) { return e ? *e : std::string(); }

}  // namespace

// ---- ResourcePath / EmptyResourceNode ----

ResourcePath ResourcePath::Create(const std::string& localPath) {
    ResourcePath p;
    if (localPath.empty()) return p;
    const std::string ab = ".ab";
    // A path ending in ".ab" names a whole bundle, so the asset name stays empty. A bare ".ab" has
    // no bundle name and gives an empty result.
    if (localPath.size() >= ab.size() && localPath.compare(localPath.size() - ab.size(), ab.size(), ab) == 0) {
        if (localPath.size() > ab.size()) p.bundlePath = localPath;
        return p;
    }
    // The shortest path with both parts, such as "a.ab/x", has six characters, so anything shorter
    // cannot match.
    if (localPath.size() > 5) {
        const size_t at = localPath.rfind(".ab/");
        // A path that names no bundle gives no bundle.
        if (at == std::string::npos) return p;
        // The cut keeps ".ab" with the bundle and drops the slash. For "ui/main.ab/icon.png", at
        // is 7, so the bundle is "ui/main.ab" (10 characters) and the asset "icon.png". Since
        // rfind takes the last ".ab/", "a.ab/b.ab/c" gives the bundle "a.ab/b.ab".
        p.bundlePath = localPath.substr(0, at + 3);
        p.assetName = localPath.substr(at + 4);
        // Both parts must be there: "x/y.ab/" has no asset and ".ab/icon" no bundle name, and each
        // resets the whole result to empty.
        if (p.assetName.empty() || p.bundlePath.size() <= ab.size()) p = ResourcePath();
    }
    return p;
}

// There is one shared node for the whole process, and callers recognise it by comparing pointers,
// so code must hand out this instance rather than make another.
const std::shared_ptr<EmptyResourceNode>& EmptyResourceNode::Instance() {
    static auto* node = new std::shared_ptr<EmptyResourceNode>(std::make_shared<EmptyResourceNode>());
    return *node;
}

// ---- wrappers ----

ResourceWrapperBase::ResourceWrapperBase(std::string localPath) : _localPath(std::move(localPath)), _id(++gWrapperIds) {}

std::string ResourceWrapperBase::ToString() const {
    return Format(M::WrapperText, "BundleResourceWrapper", _id, _localPath, progress(), isLoaded(), ErrorText(error()),
                  GetReferenceCount());
}

// Raised before the bundle is released, so listeners can still reach the bundle through the
// wrapper they are given.
void ResourceWrapperBase::_CommonDispose() {
    auto* self = const_cast<ResourceWrapperBase*>(this);
    ResourceManager::OnResourceDisposing.Raise(self);
}

// The load is synchronous and finishes inside the constructor. Mapping and bundle use the
// lower-cased path, while the wrapper keeps the path as given, which is also its cache key.
BundleResourceWrapper::BundleResourceWrapper(const std::string& localPath) : ResourceWrapperBase(localPath) {
    const std::string bundlePath = ToLower(localPath);
    const std::string file = LoadResourceUrlUtils::GetFullPath(bundlePath);
    // An unmapped path loads nothing; the wrapper still counts as loaded. The file carries a
    // digest in its name; other bundles' references name it by its logical path.
    if (!file.empty()) _assetBundle = Platform::AssetBundle::LoadFromFile(file, bundlePath);
    if (!_assetBundle && !file.empty()) _MarkDamaged(bundlePath, file);
}

// A disk file that is there and does not read as a bundle is damaged; without it the download
// of the next start fetches it again (the built-in package is not ours to change).
void BundleResourceWrapper::_MarkDamaged(const std::string& bundlePath, const std::string& file) {
    // Only a file that the mapping lists as a Disk item may be deleted; an unmapped path or
    // another load type leaves it alone.
    MappingItemPtr item;
    if (!LoadResourceUrlUtils::GetResourceMapping().TryGetMappingItem(bundlePath, item) || !item ||
        item->LoadType != LoadType::Disk)
        return;
    // The error_code overloads keep file system failures from throwing out of the wrapper's
    // constructor. The log line appears only when the removal reported no error.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return;
    std::filesystem::remove(file, ec);
    if (!ec) Console::LogError(M::DamagedBundle, file);
}

std::shared_ptr<Platform::Asset> BundleResourceWrapper::MainAsset() const {
    if (!_assetBundle) return nullptr;
    auto names = _assetBundle->GetAllAssetNames();
    return names.empty() ? nullptr : _assetBundle->LoadAsset(names.front());
}

std::shared_ptr<Platform::Asset> BundleResourceWrapper::texture() {
    // The main asset is loaded once and then reused. A text already read also stops the load,
    // because text() may have released the bundle by then.
    if (!_targetAsset && !_targetText) _targetAsset = MainAsset();
    return _targetAsset && _targetAsset->kind() == Platform::AssetKind::Texture2D ? _targetAsset : nullptr;
}

std::shared_ptr<Platform::Asset> BundleResourceWrapper::audioClip() {
    if (!_targetAsset && !_targetText) _targetAsset = MainAsset();
    return _targetAsset && _targetAsset->kind() == Platform::AssetKind::AudioClip ? _targetAsset : nullptr;
}

// The first call settles the result. A bundle without a main asset gives an empty string, a text
// asset gives its text, and another kind of asset is kept in _targetAsset and gives no text.
std::optional<std::string> BundleResourceWrapper::text() {
    if (!_targetAsset && !_targetText) {
        auto main = MainAsset();
        if (!main) {
            _targetText = std::string();
        } else if (auto t = Platform::AssetCast<Platform::TextAsset>(main)) {
            // The bundle serves this one text read.
            _targetText = t->text();
            // The text has been copied by now, so the asset and then the bundle can go. Later
            // calls are answered from _targetText, but the wrapper has no bundle left to load
            // other assets from.
            Platform::Resources::UnloadAsset(main);
            _ReleaseAssetBundle();
        } else {
            _targetAsset = main;
        }
    }
    return _targetText;
}

// Counts uses by name: two calls load once and leave a count of 2, so two UnloadAsset calls are
// needed to drop the entry. The count rises even when the asset is null, which keeps the calls
// paired.
std::shared_ptr<Platform::Asset> BundleResourceWrapper::LoadAsset(const std::string& assetName) {
    if (assetName.empty()) return nullptr;
    AssetResource& r = _cachedAssets[assetName];
    if (r.referenceCount == 0 && _assetBundle) r.asset = _assetBundle->LoadAsset(assetName);
    ++r.referenceCount;
    return r.asset;
}

// The wrapper and the name are taken by value because the routine runs on after the call that made
// it has returned. For an unknown name it yields null once and ends.
Routine BundleResourceWrapper::_CoLoadAssetAsync(std::shared_ptr<BundleResourceWrapper> self, std::string assetName) {
    if (assetName.empty() || !self->_assetBundle || !self->_assetBundle->Contains(assetName)) {
        co_yield nullptr;
        co_return;
    }
    // The index operator adds an entry with count 0 if there is none. Two overlapping loads of one
    // name can therefore both pass here; each makes its own request and adds one, ending at 2.
    if (self->_cachedAssets[assetName].referenceCount > 0) {
        AssetResource& r = self->_cachedAssets[assetName];
        ++r.referenceCount;
        co_yield r.asset;
        co_return;
    }
    auto request = self->_assetBundle->LoadAssetAsync(assetName);
    while (!request->isDone()) co_yield nullptr;
    // Looked up again after the wait, since UnloadAsset may have erased the entry in the meantime
    // and a reference taken earlier would dangle.
    AssetResource& r = self->_cachedAssets[assetName];
    r.asset = request->asset();
    ++r.referenceCount;
    co_yield r.asset;
}

Routine BundleResourceWrapper::LoadAssetAsync(const std::string& assetName) {
    return _CoLoadAssetAsync(std::static_pointer_cast<BundleResourceWrapper>(shared_from_this()), assetName);
}

// Erasing the entry drops the cached pointer only; the bundle itself is not told to unload the
// asset. Unknown names are ignored.
void BundleResourceWrapper::UnloadAsset(const std::string& assetName) {
    auto it = _cachedAssets.find(assetName);
    if (assetName.empty() || it == _cachedAssets.end()) return;
    if (--it->second.referenceCount < 1) _cachedAssets.erase(it);
}

int BundleResourceWrapper::CachedAssetCount(const std::string& assetName) const {
    auto it = _cachedAssets.find(assetName);
    return it == _cachedAssets.end() ? 0 : it->second.referenceCount;
}

void BundleResourceWrapper::_DoDispose(bool) {
    _CommonDispose();
    _ReleaseAssetBundle();
}

// Can be called repeatedly: text() may already have released the bundle before the wrapper is
// disposed.
void BundleResourceWrapper::_ReleaseAssetBundle() {
    if (!_assetBundle) return;
    _assetBundle->Unload(unloadAllLoadedObjects);
    _assetBundle.reset();
}

// ---- items ----

std::map<std::string, std::shared_ptr<ResourceWrapperBase>>& ResourceItem::_cachedResources() {
    // Keyed by bundle path, so "a.ab/x" and "a.ab/y" share one wrapper. The map is never
    // destroyed, so it stays usable during static destruction at exit.
    static auto* cache = new std::map<std::string, std::shared_ptr<ResourceWrapperBase>>();
    return *cache;
}

ResourceItemPtr ResourceItem::Create(ResourceArgument argument, ResourceItemHandler handler) {
    ResourceItemPtr item(new ResourceItem());
    item->_resourcePath = ResourcePath::Create(argument.localPath);
    // From here on the argument holds only the bundle part, which serves as the cache key; the
    // asset name survives in _resourcePath.
    item->argument.localPath = item->_resourcePath.bundlePath;
    item->_id = ++gItemIds;
    item->_handler = std::move(handler);
    const std::string& bundle = item->_resourcePath.bundlePath;
    if (OS::IsEditor()) {
        item->_size = FileTool::GetSize(LoadResourceUrlUtils::GetFullPath(bundle));
    } else {
        MappingItemPtr mapped = LoadResourceUrlUtils::GetMappingItem(bundle);
        item->_size = mapped ? mapped->TotalSize : 0;
    }
    ResourceManager::OnResourceItemNewed.Raise(item);
    return item;
}

// More than a query: it attaches a cached wrapper and takes a reference, which _DoReallyDispose
// gives back. CreateResource then finds _resource set and does not count the item twice.
ResourceLocationType ResourceItem::GetLocation() {
    if (!_resource) {
        auto it = _cachedResources().find(argument.localPath);
        if (it != _cachedResources().end()) {
            _resource = it->second;
            _resource->AddReference();
        }
    }
    return (_resource && _resource->isLoaded()) || _state.isLoaded ? ResourceLocationType::Memory : ResourceLocationType::Disk;
}

void ResourceItem::CreateResource() {
    if (IsDisposed() || _resource) return;
    auto& cache = _cachedResources();
    auto it = cache.find(argument.localPath);
    if (it == cache.end()) it = cache.emplace(argument.localPath, std::make_shared<BundleResourceWrapper>(argument.localPath)).first;
    _resource = it->second;
    _resource->AddReference();
}

// Needs an attached, loaded wrapper and an undisposed item; otherwise it logs an error and the
// handler stays in place.
void ResourceItem::Handle() {
    const std::string wrapper = _resource ? _resource->ToString() : std::string();
    if (!_resource) return Console::LogError(Format(M::HandleNoResource, wrapper, ToString()));
    if (!_resource->isLoaded()) return Console::LogError(Format(M::HandleNotLoaded, wrapper, ToString()));
    if (IsDisposed()) return Console::LogError(Format(M::HandleDisposed, wrapper, ToString()));
    // Keeps the item alive if the handler drops the last outside pointer to it.
    auto self = shared_from_this();
    _state.isLoaded = true;
    // The handler is moved out and cleared before it runs, so a second Handle, even one made from
    // inside the handler, does not call it again.
    if (auto handler = std::move(_handler)) {
        _handler = nullptr;
        try {
            handler(self);
        } catch (const std::exception& e) {
            Console::LogError(Format(M::HandlerThrew, localPath(), Platform::ExceptionStack(e), ToString()));
        }
    }
    // Reached after a logged handler exception too, so the item still counts as handled and the
    // event is raised.
    _state.isHandled = true;
    ResourceManager::OnResourceItemHandled.Raise(self);
}

// Keeps the wrapper reference, which only disposal returns. The queue skips killed items, and
// clearing the handler frees what it captured.
void ResourceItem::Kill() {
    _state.isKilled = true;
    _handler = nullptr;
}

bool ResourceItem::isLoaded() const { return (_resource && _resource->isLoaded()) || _state.isLoaded; }

float ResourceItem::progress() const {
    if (_resource) return _resource->progress();
    return _state.isLoaded ? 1.0f : 0.0f;
}

std::optional<std::string> ResourceItem::error() const { return _resource ? _resource->error() : std::nullopt; }

// Loads straight from the bundle without touching the wrapper's per-asset counts. An item without
// an asset name gets the first asset in the bundle, whereas LoadAsset returns null for it.
std::shared_ptr<Platform::Asset> ResourceItem::asset() const {
    auto bundle = assetBundle();
    if (!bundle) return nullptr;
    if (_resourcePath.assetName.empty()) {
        auto names = bundle->GetAllAssetNames();
        return names.empty() ? nullptr : bundle->LoadAsset(names.front());
    }
    return bundle->LoadAsset(_resourcePath.assetName);
}

std::shared_ptr<Platform::AssetBundle> ResourceItem::assetBundle() const { return _resource ? _resource->assetBundle() : nullptr; }

std::shared_ptr<Platform::Asset> ResourceItem::texture() const {
    auto a = asset();
    return a && a->kind() == Platform::AssetKind::Texture2D ? a : nullptr;
}

std::shared_ptr<Platform::Asset> ResourceItem::sprite() const {
    auto a = asset();
    return a && a->kind() == Platform::AssetKind::Sprite ? a : nullptr;
}

std::shared_ptr<Platform::Asset> ResourceItem::audioClip() const { return _resource ? _resource->audioClip() : nullptr; }

// Reads the wrapper's main asset, not the item's named asset. If that is a text asset, the read
// releases the bundle for every item sharing the wrapper.
std::optional<std::string> ResourceItem::text() const { return _resource ? _resource->text() : std::nullopt; }

std::shared_ptr<Platform::Asset> ResourceItem::LoadAsset() const {
    // A whole-bundle item names no asset.
    if (!_resource || !assetBundle() || _resourcePath.assetName.empty()) return nullptr;
    return assetBundle()->LoadAsset(_resourcePath.assetName);
}

namespace {

// Holds the wrapper rather than the item, so the load can finish after the item is gone. The
// yielded asset is not passed on; it stays in the wrapper's counted cache.
Routine _CoItemLoadAssetAsync(std::shared_ptr<ResourceWrapperBase> wrapper, std::string assetName) {
    if (!wrapper) co_return;
    Routine inner = wrapper->LoadAssetAsync(assetName);
    while (inner->MoveNext()) co_yield nullptr;
}

}  // namespace

Routine ResourceItem::LoadAssetAsync() { return _CoItemLoadAssetAsync(_resource, _resourcePath.assetName); }

std::string ResourceItem::ToString() const {
    return Format(M::ItemText, _id, localPath(), progress(), isLoaded(), _state.isKilled, IsDisposed());
}

// Only looks in the cache and never loads. The key is the bundle part alone, so "a.ab/x" finds
// nothing where "a.ab" does.
std::shared_ptr<Platform::AssetBundle> ResourceItem::GetAssetBundle(const std::string& localPath) {
    auto it = _cachedResources().find(localPath);
    return it == _cachedResources().end() ? nullptr : it->second->assetBundle();
}

void ResourceItem::_DoDispose(bool) { ReleaseAfterSweep(shared_from_this()); }

void ResourceItem::_DoReallyDispose() {
    ResourceManager::OnResourceItemDisposing.Raise(shared_from_this());
    if (_resource) {
        // The local pointer keeps the wrapper alive past the erase. Erasing before Dispose means
        // that a lookup made by a disposing listener cannot pick up the dying wrapper.
        auto wrapper = std::move(_resource);
        _resource.reset();
        wrapper->RemoveReference();
        if (wrapper->GetReferenceCount() <= 0) {
            _cachedResources().erase(wrapper->localPath());
            wrapper->Dispose();
        }
    }
}

void ResourceItem::ResetForTests() {
    _cachedResources().clear();
    gItemIds = 0;
    gWrapperIds = 0;
    ResourceItemManager::Instance().queue().Clear();
    ResourceItemManager::Instance().IsInited = false;
}

// ---- the queue ----

void LoadQueue::Enqueue(const ResourceItemPtr& item) {
    if (!item) return;
    _loadingQueue.push_back(item);
    // With a limit of 3, counts 0 to 2 start another routine and at 3 the item waits for a running
    // one. The count rises in the routine's own first step, so routines not yet stepped are not
    // included.
    if (_loadingCount <= MaxLoadingCount - 1) CoroutineManager::StartCoroutine(_CoLoadResourceItem());
}

Routine LoadQueue::_CoLoadResourceItem() {
    ++_loadingCount;
    while (!_loadingQueue.empty()) {
        ResourceItemPtr item = _loadingQueue.front();
        _loadingQueue.pop_front();
        if (!item) break;
        if (item->isKilled() || item->IsDisposed()) continue;
        while (TickTools::IsTimeout(0.1f) || ResourceTools::IsUnloadingUnusedAssets()) co_yield nullptr;
        // The item may have been disposed during the wait above. CreateResource then does nothing,
        // and the next loop ends at once on IsDisposed.
        item->CreateResource();
        while ((!item->resource() || !item->resource()->isLoaded()) && !item->isLoaded() && !item->isKilled() &&
               !item->IsDisposed())
            co_yield nullptr;
        if (!item->isKilled() && !item->IsDisposed()) item->Handle();
    }
    // No yield lies between finding the queue empty and this decrement, so an item enqueued later
    // sees the lower count and can start a routine.
    --_loadingCount;
}

ResourceItemPtr ResourceItemManager::LoadResourceItem(ResourceArgument argument, ResourceItemHandler handler) {
    ResourceItemPtr item = ResourceItem::Create(std::move(argument), std::move(handler));
    // A cached bundle is handled inside this call, so the handler can run before the caller has
    // the returned item. GetLocation comes first and attaches the wrapper even if the item is then
    // queued.
    if (item->GetLocation() == ResourceLocationType::Memory && !TickTools::IsTimeout(0.1f)) item->Handle();
    else _loadQueue.Enqueue(item);
    return item;
}

}  // namespace VantorEngine
