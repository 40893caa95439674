#include "assets/scene/ResourceObject.h"

#include "platform/EngineConsole.h"
#include "platform/Format.h"

namespace VantorEngine {

namespace {
constexpr const char* kLoadRefused = "ResourceObject.Load Error With Path : {0}";
}

ResourceObject::ResourceObject() : Node(nullptr, true) {}

ResourceObject::~ResourceObject() { *_alive = false; }

bool ResourceObject::Load(const std::string& path) {
    if (IsDestroyed() || _resource.get() || !_resourcePath.empty() || path.empty()) {
        Platform::EngineConsole::Log(Platform::Format(kLoadRefused, path));
        return false;
    }
    _resourcePath = path;
    std::weak_ptr<bool> alive = _alive;
    auto completed = std::make_shared<bool>(false);
    auto node = ResourceTools::LoadResourcePrefab(path, [this, alive, completed](const ResourcePrefabPtr& n) {
        *completed = true;
        auto a = alive.lock();
        if (!a || !*a) return;
        OnComplete(n);
    });
    // The completion may already have run inside the call (a failed template); then nothing
    // is pending.
    if (!*completed && node) _resourceNode = node;
    return true;
}

void ResourceObject::OnComplete(const ResourcePrefabPtr& node) {
    _resourceNode.reset();
    if (IsDestroyed() || !node) return;
    Platform::GameObject* clone = node->CloneGameObject(nullptr);
    if (!clone) return;
    _resource = clone;
    AttachChild(clone->transform());
    OnResourceLoaded(clone);
}

bool ResourceObject::IsLoaded() const { return IsNotDestroyed() && _resource.get() != nullptr; }

bool ResourceObject::Unload() {
    if (!IsLoaded()) return false;
    Platform::GameObject* clone = _resource.get();
    OnResourceUnloaded(clone);
    DetachChild(clone->transform());
    if (!_resourcePath.empty()) Platform::Object::Destroy(clone);
    _resource.Reset();
    _resourcePath.clear();
    _resourceNode.reset();
    return true;
}

void ResourceObject::Dispose() {
    if (IsDestroyed()) return;
    Unload();
    Node::Dispose();
}

}  // namespace VantorEngine
