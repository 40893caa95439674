/*
 * Loads built-in assets by a path without extension, keeps them in the shared AssetStore, and
 * unloads single assets or sweeps unused ones. Load asks the cache first, then checks the path,
 * finds a matching file and has DecodeAsset build the asset. The sweep runs on no thread of its
 * own: it happens inside the isDone call that finds the operation ready.
 */
#include "platform/assets/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "AssetMessages.h"
#include "AssetStore.h"
#include "platform/Application.h"
#include "platform/EngineConsole.h"
#include "platform/Format.h"
#include "platform/scene/Scene.h"

namespace Platform {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTemplateSuffix = ".template.json";

// Accepts parts joined by single slashes: "ui/hero" passes, while "", "/a", "a//b", "../a" and
// "C:a" do not.
bool SafeRelativePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos || path.find(':') != std::string::npos)
        return false;
    size_t start = 0;
    // With <= a trailing slash is caught too: for "a/" the start reaches 2, the size, and the
    // empty last part is refused.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        std::string_view part = std::string_view(path).substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return true;
}

// The file of `path` with any extension, the first in name order; empty when none.
fs::path FindBuiltinFile(const fs::path& folder, const std::string& path) {
    fs::path wanted = folder / path;
    std::error_code ec;
    const std::string stem = wanted.filename().string();
    std::vector<fs::path> matches;
    // The error code overloads keep a missing folder from throwing; it simply yields no match.
    for (fs::directory_iterator it(wanted.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string name = it->path().filename().string();
        // The character after the stem must be a dot: "hero" matches "hero", "hero.txt" and
        // "hero.template.json", but not "hero2.txt".
        if (name == stem || (name.size() > stem.size() && name.compare(0, stem.size(), stem) == 0 && name[stem.size()] == '.'))
            matches.push_back(it->path());
    }
    if (matches.empty()) return {};
    // Directory order is unspecified, so sorting makes the choice repeatable: "hero.json" wins
    // over "hero.txt".
    std::sort(matches.begin(), matches.end());
    return matches.front();
}

// The caller has to poll isDone for the sweep to happen. done_ makes sure one operation sweeps
// once, however often it is asked.
class SweepOperation final : public AsyncOperation {
public:
    explicit SweepOperation(long long readyAt) : readyAt_(readyAt) {}
    bool isDone() override {
        if (done_) return true;
        AssetStore& store = AssetStore::Get();
        if (store.sweepHeld || Scene::endOfFrameCount() < readyAt_) return false;
        store.Sweep();
        done_ = true;
        return true;
    }

private:
    long long readyAt_;
    bool done_ = false;
};

}  // namespace

// Worked out on each call, so SetFolder affects the next load; an empty setting means the
// Resources folder under the data path.
std::string Resources::folder() {
    const std::string& f = AssetStore::Get().builtinFolder;
    return f.empty() ? Application::dataPath() + "/Resources" : f;
}

void Resources::SetFolder(const std::string& folder) { AssetStore::Get().builtinFolder = folder; }

// The cache key is the exact path text. A path without a file gives null silently, while a refused
// path or a failed decoding is logged. Failures are not cached, so a later call tries again.
std::shared_ptr<Asset> Resources::Load(const std::string& path) {
    AssetStore& store = AssetStore::Get();
    for (const auto& [p, asset] : store.builtins)
        if (p == path) return asset;
    if (!SafeRelativePath(path)) {
        EngineConsole::LogError(Format(AssetMessages::BadBuiltinPath, path));
        return nullptr;
    }
    fs::path file = FindBuiltinFile(folder(), path);
    if (file.empty()) return nullptr;
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string fileName = file.filename().string();
    // The ending of the file found decides the kind: "hero.template.json" is a template,
    // "hero.json" is plain text.
    const bool isTemplate = fileName.size() > kTemplateSuffix.size() &&
                            fileName.compare(fileName.size() - kTemplateSuffix.size(), kTemplateSuffix.size(), kTemplateSuffix) == 0;
    // The asset is named after the last part of the requested path, so "ui/hero" gives "hero".
    BundleEntry entry{fs::path(path).filename().string(), isTemplate ? AssetKind::Template : AssetKind::Text, std::move(bytes)};
    std::string error;
    // Built-in templates refer to nothing outside themselves.
    std::shared_ptr<Asset> asset = DecodeAsset(entry, TemplateReadContext(), error);
    if (!asset) {
        EngineConsole::LogError(Format(AssetMessages::BadBuiltin, path, error));
        return nullptr;
    }
    store.builtins.emplace_back(path, asset);
    return asset;
}

std::shared_ptr<AsyncOperation> Resources::UnloadUnusedAssets() {
    // Asked for at frame count 10, the sweep can run from count 12 on.
    return std::make_shared<SweepOperation>(Scene::endOfFrameCount() + 2);
}

void Resources::SetSweepHeldForTests(bool held) { AssetStore::Get().sweepHeld = held; }

// The store's own references go before Destroy, so no later lookup there returns a destroyed asset
// and Load reads the file again.
void Resources::UnloadAsset(const std::shared_ptr<Asset>& asset) {
    if (!asset) return;
    if (asset->kind() == AssetKind::Template) {
        EngineConsole::LogError(AssetMessages::UnloadTemplate);
        return;
    }
    AssetStore& store = AssetStore::Get();
    for (auto& b : store.bundles)
        std::erase_if(b->loaded_, [&](const auto& entry) { return entry.second == asset; });
    std::erase(store.orphans, asset);
    std::erase_if(store.builtins, [&](const auto& entry) { return entry.second == asset; });
    asset->Destroy();
}

// Loaded bundles, orphans and the counters stay as they are.
void Resources::ResetForTests() {
    AssetStore& store = AssetStore::Get();
    store.builtins.clear();
    store.builtinFolder.clear();
    store.sweepHeld = false;
}

}  // namespace Platform
