#pragma once
// One scene object cloned from an object template of the built-in resources, with hooks for
// what a subclass does when the clone is made and before it goes.
#include <string>

#include "platform/Disposable.h"
#include "platform/scene/GameObject.h"

namespace Client::Launcher {

class BuiltinResourceOject : public Platform::IDisposable {
public:
    BuiltinResourceOject() = default;
    BuiltinResourceOject(const BuiltinResourceOject&) = delete;
    BuiltinResourceOject& operator=(const BuiltinResourceOject&) = delete;
    ~BuiltinResourceOject() override;

    const std::string& ResoucePath() const { return _resourcePath; }
    Platform::GameObject* Resource() const { return _resource.get(); }
    bool IsDisposed() const { return _isDisposed; }
    bool IsLoaded() const { return _resource.get() != nullptr; }

    // Clones the template at `path`. False, with one error line in the engine's log, when
    // disposed, already loaded, the path is empty or there is no such template.
    bool Load(const std::string& path);
    // The requested visibility, applied to the clone whenever it exists.
    void SetActive(bool active);
    void Unload();

    void Dispose() override { Dispose(true); }
    virtual void Dispose(bool isDisposing);

protected:
    virtual void OnLoaded(Platform::GameObject* go) {}
    virtual void OnUnloaded(Platform::GameObject* go) {}

private:
    std::string _resourcePath;
    Platform::Handle<Platform::GameObject> _resource;
    bool _isDisposed = false;
    bool _active = false;
};

}  // namespace Client::Launcher
