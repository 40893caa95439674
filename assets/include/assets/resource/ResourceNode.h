#pragma once
// The shared records of the resource layer and the interface of every loadable node.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Singleton.h"

namespace VantorEngine {

struct ResourceArgument {
    std::string localPath;
};

// A logical path split at its last ".ab/": the bundle and the asset in it. Both empty for no
// valid bundle; assetName empty for a whole bundle.
struct ResourcePath {
    std::string bundlePath;
    std::string assetName;
    static ResourcePath Create(const std::string& localPath);
};

struct ResourceState {
    bool isLoaded = false;
    bool isKilled = false;
    bool isHandled = false;
};

enum class ResourceLoadStage : std::uint16_t { Unstarted = 0, BundleLoading = 1, BundleLoaded = 2, AssetLoading = 3, AssetLoaded = 4 };
enum class ResourceLocationType : std::uint16_t { Memory = 0, Disk = 1 };

class IResourceNode {
public:
    virtual ~IResourceNode() = default;
    virtual void Kill() = 0;
    virtual bool isKilled() const = 0;
    virtual bool isLoaded() const = 0;
    // Needs no more waiting: handled, killed or disposed.
    virtual bool isUseless() const = 0;
    virtual float progress() const = 0;
    virtual std::int64_t size() const = 0;
    // Null when there is none.
    virtual std::optional<std::string> error() const = 0;
    virtual std::string ToString() const = 0;
};
using IResourceNodePtr = std::shared_ptr<IResourceNode>;

class ILocalPath {
public:
    virtual ~ILocalPath() = default;
    virtual std::string localPath() const = 0;
};

// Stands for nothing to load: always done.
class EmptyResourceNode final : public IResourceNode {
public:
    static const std::shared_ptr<EmptyResourceNode>& Instance();
    void Kill() override {}
    void Dispose() {}
    bool isKilled() const override { return false; }
    bool isLoaded() const override { return true; }
    bool isUseless() const override { return true; }
    float progress() const override { return 1.0f; }
    std::int64_t size() const override { return 1; }
    std::optional<std::string> error() const override { return std::string(); }
    std::string ToString() const override { return "EmptyResourceNode"; }
};

}  // namespace VantorEngine
