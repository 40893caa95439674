#include "assets/launcher/BuiltinResourceOject.h"

#include "assets/launcher/LauncherMessages.h"
#include "platform/EngineConsole.h"
#include "platform/Format.h"
#include "platform/assets/Resources.h"

namespace Client::Launcher {

BuiltinResourceOject::~BuiltinResourceOject() { Dispose(false); }

bool BuiltinResourceOject::Load(const std::string& path) {
    if (!_isDisposed && !IsLoaded() && !path.empty()) {
        _resourcePath = path;
        auto asset = Platform::Resources::Load<Platform::TemplateAsset>(path);
        Platform::GameObject* original = asset ? asset->gameObject() : nullptr;
        if (original) {
            Platform::GameObject* clone = Platform::GameObject::Instantiate(original);
            _resource = clone;
            OnLoaded(clone);
            SetActive(_active);
            return true;
        }
    }
    Platform::EngineConsole::LogError(Platform::Format(LauncherMessages::LoadError, path));
    return false;
}

void BuiltinResourceOject::SetActive(bool active) {
    _active = active;
    if (Platform::GameObject* go = _resource.get()) go->SetActive(active);
}

void BuiltinResourceOject::Unload() {
    Platform::GameObject* go = _resource.get();
    if (!go) return;
    OnUnloaded(go);
    Platform::Object::DestroyImmediate(go);
    _resource = nullptr;
    _resourcePath.clear();
    _active = false;
}

void BuiltinResourceOject::Dispose(bool isDisposing) {
    if (_isDisposed) return;
    Unload();
    _isDisposed = true;
}

}  // namespace Client::Launcher
