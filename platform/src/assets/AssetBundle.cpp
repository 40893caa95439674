/*
 * Opens bundle files and turns their entries into assets on demand. A store shared by the process
 * keeps each loaded bundle alive until it is unloaded. LoadAsset finds an entry, decodes it and
 * caches the result; decoding can call back into LoadAsset, here or in another loaded bundle, to
 * resolve references. Unloading either destroys the loaded assets or hands them to the store as
 * orphans, which Sweep destroys once nobody else holds them.
 */
#include "platform/assets/AssetBundle.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "AssetMessages.h"
#include "AssetStore.h"
#include "platform/EngineConsole.h"
#include "platform/Format.h"
#include "platform/scene/Scene.h"

namespace Platform {

namespace {

// "ui/icon.png" gives "ui/icon"; "v1.2/icon" is unchanged, since its last dot lies before the
// slash.
std::string_view WithoutExtension(std::string_view name) {
    size_t slash = name.find_last_of('/');
    size_t dot = name.find_last_of('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return name;
    return name.substr(0, dot);
}

bool ReadWholeFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

AssetStore& AssetStore::Get() {
    static auto* store = new AssetStore();
    return *store;
}

void AssetStore::Sweep() {
    // Destroying one orphan can drop the last outside reference to another already passed over, so
    // passes repeat until one frees nothing.
    bool freed = true;
    while (freed) {
        freed = false;
        for (auto it = orphans.begin(); it != orphans.end();) {
            // A count of 1 means the orphan list is the sole owner.
            if (it->use_count() == 1) {
                (*it)->Destroy();
                it = orphans.erase(it);
                freed = true;
            } else {
                ++it;
            }
        }
    }
}

// ---- requests ----

bool AssetBundleRequest::isDone() {
    if (done_) return true;
    // The load is put off until this frame count is reached and then runs inside the first poll
    // after it; if the bundle has gone by then, the request completes with a null asset.
    if (Scene::endOfFrameCount() < readyAt_) return false;
    done_ = true;
    if (auto bundle = bundle_.lock()) asset_ = bundle->LoadAsset(name_);
    return true;
}

std::shared_ptr<Asset> AssetBundleRequest::asset() { return isDone() ? asset_ : nullptr; }

// ---- bundles ----

AssetBundle::~AssetBundle() = default;

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path, std::string_view referenceName) {
    std::string file = path.rfind("file://", 0) == 0 ? path.substr(7) : path;
    std::string bytes;
    if (file.empty() || !ReadWholeFile(file, bytes)) {
        EngineConsole::LogError(Format(AssetMessages::MissingBundle, file));
        return nullptr;
    }
    // Counts files read, even when their content is then rejected.
    ++AssetStore::Get().filesOpened;
    auto bundle = LoadFromMemory(bytes, file);
    if (bundle) bundle->referenceName_ = referenceName;
    return bundle;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::string_view bytes, const std::string& name) {
    std::shared_ptr<AssetBundle> bundle(new AssetBundle());
    std::string error;
    if (!BundleFile::Read(bytes, bundle->entries_, error)) {
        EngineConsole::LogError(Format(AssetMessages::BadBundle, name, error));
        return nullptr;
    }
    bundle->name_ = name;
    AssetStore::Get().bundles.push_back(bundle);
    return bundle;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    if (unloaded_) return names;
    names.reserve(entries_.size());
    for (const BundleEntry& e : entries_) names.push_back(e.name);
    return names;
}

const BundleEntry* AssetBundle::FindEntry(std::string_view assetName) const {
    if (assetName.empty()) return nullptr;
    // An exact name wins over a match without extensions. With just "icon.png" stored, both "icon"
    // and "icon.jpg" find it; among several such matches the first entry is taken.
    for (const BundleEntry& e : entries_)
        if (e.name == assetName) return &e;
    std::string_view bare = WithoutExtension(assetName);
    for (const BundleEntry& e : entries_)
        if (WithoutExtension(e.name) == bare) return &e;
    return nullptr;
}

bool AssetBundle::Contains(std::string_view assetName) const { return !unloaded_ && FindEntry(assetName); }

std::shared_ptr<Asset> AssetBundle::LoadAsset(std::string_view assetName) {
    if (unloaded_) return nullptr;
    const BundleEntry* entry = FindEntry(assetName);
    if (!entry) return nullptr;
    // Cached under the entry's full name, so "icon" and "icon.png" return the same asset.
    for (const auto& [name, asset] : loaded_)
        if (name == entry->name) return asset;
    // A reference that leads back to an asset being read resolves to null.
    if (std::find(resolving_.begin(), resolving_.end(), entry->name) != resolving_.end()) return nullptr;
    resolving_.push_back(entry->name);
    std::shared_ptr<Asset> asset = Decode(*entry);
    resolving_.pop_back();
    // Checked again because an Unload during decoding must not leave a new asset in the cache.
    if (unloaded_ || !asset) return nullptr;
    loaded_.emplace_back(entry->name, asset);
    return asset;
}

std::shared_ptr<Asset> AssetBundle::Decode(const BundleEntry& entry) {
    // Held weakly so the callback does not keep the bundle alive.
    std::weak_ptr<AssetBundle> self = weak_from_this();
    TemplateReadContext context([self, &entry](const std::string& reference) -> std::shared_ptr<Asset> {
        auto bundle = self.lock();
        if (!bundle) return nullptr;
        std::shared_ptr<Asset> found;
        // The last ".ab/" splits bundle from asset: "ui/common.ab/icons/a.png" looks for
        // "icons/a.png" in the loaded bundle "ui/common.ab". Without that mark the whole name is
        // looked up in this bundle.
        size_t split = reference.rfind(".ab/");
        if (split == std::string::npos) {
            found = bundle->LoadAsset(reference);
        } else if (auto other = FindLoaded(std::string_view(reference).substr(0, split + 3))) {
            found = other->LoadAsset(std::string_view(reference).substr(split + 4));
        }
        // The slot stays empty for good (the asset is kept as read), so say which one.
        if (!found) EngineConsole::LogWarning(Format(AssetMessages::UnresolvedReference, reference, entry.name, bundle->name_));
        return found;
    });
    std::string error;
    std::shared_ptr<Asset> asset = DecodeAsset(entry, context, error);
    if (!asset) {
        EngineConsole::LogError(Format(AssetMessages::BadAsset, entry.name, name_, error));
        return nullptr;
    }
    asset->SetOrigin(name_);
    return asset;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(std::string_view assetName) {
    auto request = std::make_shared<AssetBundleRequest>();
    request->bundle_ = weak_from_this();
    request->name_ = std::string(assetName);
    request->readyAt_ = Scene::endOfFrameCount() + AssetStore::Get().asyncLatency;
    return request;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (unloaded_) return;
    // Set first, so a nested Unload returns at once and loads made during the teardown get null.
    unloaded_ = true;
    AssetStore& store = AssetStore::Get();
    // The store may own the last reference; this one keeps the bundle alive until the method
    // returns.
    auto self = shared_from_this();
    std::erase(store.bundles, self);
    // Taken out of the member so that destroy hooks cannot change the list being walked.
    auto loaded = std::move(loaded_);
    loaded_.clear();
    for (auto& [name, asset] : loaded) {
        if (unloadAllLoadedObjects) asset->Destroy();
        else store.orphans.push_back(std::move(asset));
    }
}

std::vector<std::shared_ptr<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() { return AssetStore::Get().bundles; }

void AssetBundle::UnloadAllAssetBundles(bool unloadAllObjects) {
    // A copy, because each Unload erases its bundle from the store's list.
    auto bundles = AssetStore::Get().bundles;
    for (auto& b : bundles) b->Unload(unloadAllObjects);
}

std::shared_ptr<AssetBundle> AssetBundle::FindLoaded(std::string_view bundleName) {
    if (bundleName.empty()) return nullptr;
    for (const auto& b : AssetStore::Get().bundles) {
        const std::string& n = b->name_;
        if (n == bundleName || b->referenceName_ == bundleName) return b;
        // A tail match counts only at a path boundary: "common.ab" matches "/data/common.ab" but
        // not "/data/mycommon.ab".
        if (n.size() > bundleName.size() && n.compare(n.size() - bundleName.size(), bundleName.size(), bundleName) == 0 &&
            n[n.size() - bundleName.size() - 1] == '/')
            return b;
    }
    return nullptr;
}

// At least one frame, so a request is not done in the frame that made it.
void AssetBundle::SetAsyncLatencyFrames(int frames) { AssetStore::Get().asyncLatency = std::max(1, frames); }

int AssetBundle::filesOpened() { return AssetStore::Get().filesOpened; }
int AssetBundle::loadedCount() { return static_cast<int>(AssetStore::Get().bundles.size()); }

void AssetBundle::ResetForTests() {
    AssetStore& store = AssetStore::Get();
    auto bundles = std::move(store.bundles);
    store.bundles.clear();
    // Assets are released without a Destroy call, and bundles still held elsewhere then refuse to
    // load.
    for (auto& b : bundles) b->unloaded_ = true, b->loaded_.clear();
    store.orphans.clear();
    store.filesOpened = 0;
    store.asyncLatency = 1;
}

}  // namespace Platform
