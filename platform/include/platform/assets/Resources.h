#pragma once
// Built-in resources (a read-only folder shipped with the application) and the engine-wide
// asset operations: the sweep of unused assets and the unload of one asset.
#include <memory>
#include <string>

#include "platform/assets/Asset.h"

namespace Platform {

// Progress of an asynchronous engine operation.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool isDone() = 0;
};

class Resources {
public:
    // The built-in folder: "Resources" in the application's data folder unless set.
    static std::string folder();
    static void SetFolder(const std::string& folder);

    // The built-in resource of that path, matched with any extension ("cdn_server" finds
    // "cdn_server.json"): "*.template.json" is an object template, any other file a text
    // asset. Loaded once and then kept. Null for a missing resource, a path that leaves the
    // folder (absolute, "..", backslashes) and a malformed template (one error line).
    static std::shared_ptr<Asset> Load(const std::string& path);
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return AssetCast<T>(Load(path));
    }

    // Frees the assets of unloaded bundles that nobody holds any more. The operation is done
    // at its first poll after two ends of frame, and frees then.
    static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();
    // Keeps every sweep open (not done) while set, to test what waits for it.
    static void SetSweepHeldForTests(bool held);

    // Destroys one loaded asset (not an object template) and lets its bundle forget it, so
    // the next load of that name reads it afresh.
    static void UnloadAsset(const std::shared_ptr<Asset>& asset);

    static void ResetForTests();
};

}  // namespace Platform
