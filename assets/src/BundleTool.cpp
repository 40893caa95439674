/*
 * Reads the bundle dependency table out of the manifest in gab.ab and uses it to add the sizes of
 * a bundle's dependencies to its own size. LoadGab must run before GetTotalSize; until then a file
 * counts only itself.
 */
#include "assets/BundleTool.h"

#include "engine/ApplicationPathTool.h"
#include "engine/FileTool.h"
#include "engine/PathTool.h"
#include "platform/assets/AssetBundle.h"
#include "platform/assets/AssetBundleManifest.h"

namespace VantorEngine {

std::map<std::string, std::vector<std::string>> BundleTool::_bundleDependencies;

void BundleTool::LoadGab() {
    Platform::AssetBundle::UnloadAllAssetBundles(true);
    _bundleDependencies.clear();
    const std::string path =
        PathTool::Normalize(PathTool::Combine(ApplicationPathTool::ExportResourceRoot(), "gab.ab"));
    auto bundle = Platform::AssetBundle::LoadFromFile(path);
    // The table was cleared above, so a failed load leaves it empty.
    if (!bundle) return;
    if (auto manifest = bundle->LoadAsset<Platform::AssetBundleManifest>(Platform::AssetBundleManifest::AssetName)) {
        for (const std::string& name : manifest->GetAllAssetBundles())
            _bundleDependencies[name] = manifest->GetAllDependencies(name);
    }
    bundle->Unload(true);
}

std::int64_t BundleTool::GetTotalSize(const std::string& path) {
    if (path.empty()) return 0;
    std::int64_t size = FileTool::GetSize(path);
    if (size <= 0) return 0;
    auto it = _bundleDependencies.find(ApplicationPathTool::GetLocalPath(path));
    if (it == _bundleDependencies.end()) return size;
    // A bundle of 100 bytes with dependencies of 30 and 20 gives 150.
    for (const std::string& dep : it->second) size += FileTool::GetSize(ApplicationPathTool::GetExportPath(dep));
    return size;
}

}  // namespace VantorEngine
