#pragma once
// Effect objects: copies of an effect template (particle emitters and trails) that are driven
// as one, kept in one pool per template path. A template is loaded once however many requests
// wait for it; copies are made from a hidden prototype and reused.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Pool.h"
#include "platform/Disposable.h"
#include "platform/scene/GameObject.h"

namespace Platform {
class ParticleSystem;
class TrailRenderer;
}  // namespace Platform

namespace VantorEngine {
class ResourcePrefab;
}

namespace Client {

class GfxGameObject;
using GfxGameObjectPtr = std::shared_ptr<GfxGameObject>;
using GfxGameObjectHandler = std::function<void(const GfxGameObjectPtr&)>;

class GfxGameObject final : public Platform::IDisposable, public std::enable_shared_from_this<GfxGameObject> {
public:
    // Registers itself in the list of all wrappers; use Create.
    static GfxGameObjectPtr Create(Platform::GameObject* gameObject, std::string resourcePath);

    const std::string& ResourcePath() const { return _resourcePath; }
    bool IsRecycled() const { return _isRecycled; }
    void SetRecycled(bool value) { _isRecycled = value; }

    Platform::GameObject* GetGameObject() const { return _gameObject.get(); }
    Platform::Transform* GetTranform() const { return _tranform.get(); }
    std::vector<Platform::ParticleSystem*> GetParticleSystems() const;
    std::vector<Platform::TrailRenderer*> GetTrailRenderers() const;

    // Shown only while the placeholder switch is off.
    void SetActive(bool active);
    // Emitters stop emitting; live particles finish their lives.
    void Stop();
    // Emitters pause, trails are switched off.
    void Pause();
    void Resume();
    void Simulate(float time, bool restart);
    void ChangeDuration(float duration);
    // The emitters' playing time; on the first call emitters of a two-constant lifetime are
    // left alone.
    void SetTime(float time);
    void OnDestroy();
    void Dispose() override;

    // While set, no effect object is shown; setting it hides every live one.
    static void SetFakeLoad(bool value);
    static bool FakeLoad();
    // The live wrappers, in creation order.
    static std::vector<GfxGameObjectPtr> AllObjects();
    static void ResetForTests();

private:
    GfxGameObject(Platform::GameObject* gameObject, std::string resourcePath);
    template <class F>
    void ForEachEmitter(F&& f) const;

    std::string _resourcePath;
    bool _isRecycled = false;
    bool _first = true;
    Platform::GameObjectHandle _gameObject;
    Platform::TransformHandle _tranform;
    std::vector<Platform::Handle<Platform::ParticleSystem>> _particleSystems;
    std::vector<Platform::Handle<Platform::TrailRenderer>> _trailRenderers;
};

class GfxGameObjectPool final : public VantorEngine::Pool<GfxGameObjectPtr> {
public:
    GfxGameObjectPool(Platform::GameObject* protype, std::string resourcePath, int max);
    std::string ToString() const;
    GfxGameObjectPtr Use() override;
    // A second return of an item is ignored.
    void Recycle(GfxGameObjectPtr it) override;
    // The prototype and the idle items; items in use stay alive.
    void Destroy() override;
    Platform::GameObject* Protype() const { return _protype.get(); }

protected:
    void DestroyItem(GfxGameObjectPtr& gfxGameObject) override;
    GfxGameObjectPtr CreateItem() override;
    // An item whose scene object is gone is dropped.
    bool _IsReal(const GfxGameObjectPtr& item) const override;

private:
    Platform::GameObjectHandle _protype;
    std::string _resourcePath;
};

using GfxGameObjectPoolPtr = std::shared_ptr<GfxGameObjectPool>;

class GfxEffectGameObjectPools {
public:
    // Delivers an object of the path to the completion, at once when its pool exists, else
    // when its template has loaded. An empty path is never answered.
    static void GetGameObject(const std::string& path, GfxGameObjectHandler loadGfxGameObjectCompleted);
    // Into the path's pool; without one, a warning and the object is destroyed.
    static void Recycle(const std::string& path, const GfxGameObjectPtr& gameObject);
    // Destroys every pool; completions still waiting for a template stay.
    static void Release();
    static void RemovePool(const std::string& localPath);
    static std::vector<std::string> GetAllKeys();
    static GfxGameObjectPoolPtr GetPool(const std::string& path);
    static bool IsLoading(const std::string& path);

    // Pools created from now on hold a hidden placeholder instead of the template.
    static bool FakeLoad();
    static void SetFakeLoad(bool value);

    static void ResetForTests();

private:
    static void _LoadTemplate(const std::string& path);
    static void _HandleLoaded(const std::shared_ptr<VantorEngine::ResourcePrefab>& record);
};

}  // namespace Client
