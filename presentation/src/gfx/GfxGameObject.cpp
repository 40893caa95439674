/*
 * Wraps the scene object of an effect and reuses such objects through one pool per resource path.
 * A request to GetGameObject is served from the pool, joins a load already running, or starts one;
 * when the template arrives, _HandleLoaded builds the pool and answers the callbacks that waited.
 * Wrappers come back through Recycle, which hides them, or are destroyed if their pool has gone.
 * Two separate fakeLoad flags exist: one keeps wrappers hidden, the other makes the pools use an
 * empty object in place of a load.
 */
#include "presentation/gfx/GfxGameObject.h"

#include <algorithm>
#include <climits>

#include "assets/ResourceTools.h"
#include "assets/resource/ResourcePools.h"
#include "assets/resource/ResourcePrefab.h"
#include "engine/Console.h"
#include "platform/Format.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "presentation/PresentationMessages.h"

namespace Client {

namespace P = PresentationMessages;
using Platform::GameObject;
using Platform::ParticleSystem;
using Platform::TrailRenderer;
using VantorEngine::Console;

namespace {

struct WrapperState {
    // While set, SetActive(true) hides the object instead of showing it.
    bool fakeLoad = false;
    // Weak: a wrapper nobody holds any more is gone from the list too.
    std::vector<std::weak_ptr<GfxGameObject>> allObjects;
};

WrapperState& Wrappers() {
    static auto* state = new WrapperState();
    return *state;
}

// All three maps are keyed by resource path. loadingDic is true from the start of a load until its
// template is handled, and loadAction holds the callbacks to answer at that point.
struct PoolsState {
    bool fakeLoad = false;
    std::map<std::string, GfxGameObjectPoolPtr> pools;
    std::map<std::string, bool> loadingDic;
    std::map<std::string, std::vector<GfxGameObjectHandler>> loadAction;
};

PoolsState& Pools() {
    static auto* state = new PoolsState();
    return *state;
}

// Drops wrappers that are gone or whose scene object is destroyed.
void PruneWrappers() {
    auto& all = Wrappers().allObjects;
    std::erase_if(all, [](const std::weak_ptr<GfxGameObject>& w) {
        auto p = w.lock();
        return !p || !p->GetGameObject();
    });
}

}  // namespace

// ---- the wrapper ----

GfxGameObject::GfxGameObject(GameObject* gameObject, std::string resourcePath)
    : _resourcePath(std::move(resourcePath)), _gameObject(gameObject) {
    // A null object gives a wrapper with empty handles, on which the other methods do nothing.
    if (!gameObject) return;
    _tranform = gameObject->transform();
    // Emitters and trails are gathered once, here. Children added to the object later are not
    // controlled by this wrapper.
    for (ParticleSystem* ps : gameObject->GetComponentsInChildren<ParticleSystem>(true)) _particleSystems.emplace_back(ps);
    for (TrailRenderer* tr : gameObject->GetComponentsInChildren<TrailRenderer>(true)) _trailRenderers.emplace_back(tr);
}

GfxGameObjectPtr GfxGameObject::Create(GameObject* gameObject, std::string resourcePath) {
    GfxGameObjectPtr wrapper(new GfxGameObject(gameObject, std::move(resourcePath)));
    // Pruning runs only when there are at least 256 entries and the next push would reallocate. If
    // it frees nothing, the push enlarges the storage, and the next prune waits until that is full
    // as well, so the cost is spread over many creations.
    auto& all = Wrappers().allObjects;
    // Keeps the list from growing with wrappers long gone between placeholder walks.
    if (all.size() >= 256 && all.size() == all.capacity()) PruneWrappers();
    all.push_back(wrapper);
    return wrapper;
}

// Destroyed systems are skipped, so the result can be shorter than the list gathered at
// construction.
std::vector<ParticleSystem*> GfxGameObject::GetParticleSystems() const {
    std::vector<ParticleSystem*> out;
    for (const auto& h : _particleSystems)
        if (ParticleSystem* ps = h.get()) out.push_back(ps);
    return out;
}

std::vector<TrailRenderer*> GfxGameObject::GetTrailRenderers() const {
    std::vector<TrailRenderer*> out;
    for (const auto& h : _trailRenderers)
        if (TrailRenderer* tr = h.get()) out.push_back(tr);
    return out;
}

// Calls f on each particle system that still exists; a handle whose target was destroyed yields
// null and is passed over.
template <class F>
void GfxGameObject::ForEachEmitter(F&& f) const {
    for (const auto& h : _particleSystems)
        if (ParticleSystem* ps = h.get()) f(*ps);
}

void GfxGameObject::SetActive(bool active) {
    GameObject* go = _gameObject.get();
    if (!go) return;
    // Under fakeLoad a request to show turns into a request to hide. The scene object is touched
    // only when its own active flag differs from the wanted value.
    const bool value = active && !Wrappers().fakeLoad;
    if (go->activeSelf() != value) go->SetActive(value);
}

// Only emission is stopped, and trails are left as they are, unlike in Pause, which also disables
// them.
void GfxGameObject::Stop() {
    ForEachEmitter([](ParticleSystem& ps) { ps.Stop(false, Platform::ParticleSystemStopBehavior::StopEmitting); });
}

void GfxGameObject::Pause() {
    ForEachEmitter([](ParticleSystem& ps) { ps.Pause(false); });
    for (const auto& h : _trailRenderers)
        if (TrailRenderer* tr = h.get()) tr->SetEnabled(false);
}

void GfxGameObject::Resume() {
    ForEachEmitter([](ParticleSystem& ps) { ps.Play(false); });
    for (const auto& h : _trailRenderers)
        if (TrailRenderer* tr = h.get()) tr->SetEnabled(true);
}

void GfxGameObject::Simulate(float time, bool restart) {
    ForEachEmitter([&](ParticleSystem& ps) { ps.Simulate(time, false, restart); });
}

void GfxGameObject::ChangeDuration(float duration) {
    // Emitters take a new duration only while stopped, which hiding them does.
    SetActive(false);
    ForEachEmitter([&](ParticleSystem& ps) { ps.SetDuration(duration); });
    // The object ends up active even if it was hidden before the call, unless fakeLoad is on.
    SetActive(true);
}

// Moves each emitter to the effect's time less its own start delay: with a delay of 0.5, time 2
// sets 1.5, while time 0.3 leaves the emitter untouched because it is not due yet. While _first is
// set, emitters whose lifetime lies between two constants are skipped; the first call clears it,
// so later calls move them too.
void GfxGameObject::SetTime(float time) {
    ForEachEmitter([&](ParticleSystem& ps) {
        if (_first && ps.startLifetime.mode == Platform::ParticleSystemCurveMode::TwoConstants) return;
        const float delay = ps.startDelayMultiplier;
        if (delay <= 0) {
            ps.SetTime(time);
        } else if (delay < time) {
            ps.SetTime(time - delay);
        }
    });
    _first = false;
}

// Destroys the scene object but leaves the wrapper registered; Dispose does the reverse. Getting
// rid of a wrapper fully takes both calls, as in DestroyItem.
void GfxGameObject::OnDestroy() {
    if (GameObject* go = _gameObject.get()) Platform::Object::Destroy(go);
}

void GfxGameObject::Dispose() {
    auto& all = Wrappers().allObjects;
    std::erase_if(all, [this](const std::weak_ptr<GfxGameObject>& w) {
        auto p = w.lock();
        return !p || p.get() == this;
    });
}

// Turning the flag on hides every registered wrapper at once. Turning it off shows nothing again:
// each object stays hidden until someone calls SetActive(true).
void GfxGameObject::SetFakeLoad(bool value) {
    Wrappers().fakeLoad = value;
    if (!value) return;
    PruneWrappers();
    for (const auto& w : Wrappers().allObjects)
        if (auto p = w.lock()) p->SetActive(false);
}

bool GfxGameObject::FakeLoad() { return Wrappers().fakeLoad; }

// The returned pointers are owning, so the wrappers stay alive for as long as the caller keeps the
// result.
std::vector<GfxGameObjectPtr> GfxGameObject::AllObjects() {
    std::vector<GfxGameObjectPtr> out;
    for (const auto& w : Wrappers().allObjects)
        if (auto p = w.lock()) out.push_back(std::move(p));
    return out;
}

void GfxGameObject::ResetForTests() { Wrappers() = WrapperState(); }

// ---- one pool ----

GfxGameObjectPool::GfxGameObjectPool(GameObject* protype, std::string resourcePath, int max)
    : Pool(max), _protype(protype), _resourcePath(std::move(resourcePath)) {}

std::string GfxGameObjectPool::ToString() const {
    GameObject* p = _protype.get();
    return Platform::Format(P::GfxPoolText, p ? p->name() : std::string("null"));
}

GfxGameObjectPtr GfxGameObjectPool::Use() {
    GfxGameObjectPtr item = Pool::Use();
    // Clears the mark set by Recycle; without this the item could not be given back a second time.
    if (item) item->SetRecycled(false);
    return item;
}

void GfxGameObjectPool::Recycle(GfxGameObjectPtr it) {
    // The mark stops a wrapper returned twice from entering the pool twice, which would let two
    // users receive the same object.
    if (!it || it->IsRecycled()) return;
    it->SetRecycled(true);
    it->SetActive(false);
    Pool::Recycle(std::move(it));
}

void GfxGameObjectPool::Destroy() {
    // The prototype belongs to this pool and goes with it. Once the handle is reset, CreateItem
    // returns null, so a destroyed pool makes no new copies.
    if (GameObject* p = _protype.get()) Platform::Object::Destroy(p);
    _protype.Reset();
    _resourcePath.clear();
    Pool::Destroy();
}

void GfxGameObjectPool::DestroyItem(GfxGameObjectPtr& gfxGameObject) {
    gfxGameObject->OnDestroy();
    gfxGameObject->Dispose();
}

GfxGameObjectPtr GfxGameObjectPool::CreateItem() {
    // Both places that build a pool deactivate the prototype first, so copies are made from a
    // hidden object and the user has to activate them.
    GameObject* p = _protype.get();
    if (!p) return nullptr;
    return GfxGameObject::Create(GameObject::Instantiate(p), _resourcePath);
}

// A wrapper can outlive its scene object, so a non-null pointer alone does not make an item
// usable.
bool GfxGameObjectPool::_IsReal(const GfxGameObjectPtr& item) const { return item && item->GetGameObject(); }

// ---- the pools ----

void GfxEffectGameObjectPools::GetGameObject(const std::string& path, GfxGameObjectHandler loadGfxGameObjectCompleted) {
    // An empty path is dropped without calling the completion. Otherwise the checks run in order:
    // a running load, an existing pool, then a new load or, under fakeLoad, an empty object.
    if (path.empty()) return;
    auto& s = Pools();
    if (auto loading = s.loadingDic.find(path); loading != s.loadingDic.end() && loading->second) {
        s.loadAction[path].push_back(std::move(loadGfxGameObjectCompleted));
        return;
    }
    if (auto pool = s.pools.find(path); pool != s.pools.end()) {
        // This extra reference keeps the pool alive if the completion removes the path's pool
        // while it runs.
        GfxGameObjectPoolPtr keep = pool->second;
        if (loadGfxGameObjectCompleted) loadGfxGameObjectCompleted(keep->Use());
        return;
    }
    if (!s.fakeLoad) {
        // The flag and the callback are recorded before the load starts, so that a load completing
        // inside the call already finds the callback to answer.
        s.loadingDic[path] = true;
        s.loadAction[path] = {std::move(loadGfxGameObjectCompleted)};
        _LoadTemplate(path);
        return;
    }
    GameObject* fake = GameObject::Create(P::FakeGfxResourceName);
    fake->SetActive(false);
    // The pool is stored like a loaded one, so later requests for this path keep getting empty
    // objects, even after fakeLoad is turned off, until the pool is removed or released.
    auto pool = std::make_shared<GfxGameObjectPool>(fake, path, INT_MAX);
    s.pools[path] = pool;
    if (loadGfxGameObjectCompleted) loadGfxGameObjectCompleted(pool->Use());
}

void GfxEffectGameObjectPools::_LoadTemplate(const std::string& path) {
    // The node pool gives no completion for a template someone else (a room preload) asked
    // it for and that is still loading, so wait for that node here.
    auto pending = VantorEngine::ResourceNodePool::GetResourcePrefab(path);
    if (pending && !pending->isLoaded() && !pending->isUseless()) {
        auto nodes = std::make_shared<VantorEngine::NodeList>(VantorEngine::NodeList{pending});
        // The lambda holds its own copies of the path and the node, because it may run after this
        // call has returned.
        VantorEngine::ResourceTools::LoadResourceGroup(nodes, [path, pending](const VantorEngine::ResourceGroupPtr&) {
            if (!IsLoading(path)) return;  // served or released meanwhile
            if (pending->isLoaded() && !pending->IsDisposed())
                _HandleLoaded(pending);
            else
                _LoadTemplate(path);  // removed or killed before it loaded: load afresh
        });
        return;
    }
    VantorEngine::ResourceNodePool::LoadResourcePrefab(path, &GfxEffectGameObjectPools::_HandleLoaded);
}

void GfxEffectGameObjectPools::_HandleLoaded(const std::shared_ptr<VantorEngine::ResourcePrefab>& record) {
    if (!record) return;
    const std::string path = record->localPath();
    // The pool gets its own clone, since it destroys its prototype in the end. If no clone can be
    // made, an empty object takes its place and the waiting callers are still served.
    GameObject* protype = record->CloneGameObject(nullptr);
    if (!protype) protype = GameObject::Create(P::EmptyGfxResourceName);
    protype->SetActive(false);
    auto& s = Pools();
    auto pool = std::make_shared<GfxGameObjectPool>(protype, path, INT_MAX);
    // The pool is stored and the loading flag cleared before any completion runs, so a completion
    // that asks for the same path again is served directly from the pool.
    s.pools[path] = pool;
    s.loadingDic[path] = false;
    // The callbacks are swapped out first, so changes to loadAction during a completion cannot
    // disturb this loop. Each waiting callback gets its own item: three requests make three calls
    // to Use.
    std::vector<GfxGameObjectHandler> waiting;
    if (auto it = s.loadAction.find(path); it != s.loadAction.end()) waiting.swap(it->second);
    for (auto& completion : waiting)
        if (completion) completion(pool->Use());
}

void GfxEffectGameObjectPools::Recycle(const std::string& path, const GfxGameObjectPtr& gameObject) {
    if (!gameObject) return;
    auto& s = Pools();
    if (auto pool = s.pools.find(path); pool != s.pools.end()) {
        pool->second->Recycle(gameObject);
        return;
    }
    // The pool was removed while the object was in use, so there is nowhere to return it, and it
    // is destroyed here.
    Console::LogWarning(P::GfxPoolGone, path);
    gameObject->OnDestroy();
    gameObject->Dispose();
}

void GfxEffectGameObjectPools::Release() {
    auto& s = Pools();
    // The map is emptied before the pools are destroyed, so a lookup made during destruction does
    // not find a pool that is half torn down. Clearing loadingDic makes IsLoading false, which a
    // pending wait in _LoadTemplate checks before it goes on.
    auto pools = std::move(s.pools);
    s.pools.clear();
    s.loadingDic.clear();
    for (auto& [path, pool] : pools) pool->Destroy();
}

void GfxEffectGameObjectPools::RemovePool(const std::string& localPath) {
    auto& s = Pools();
    auto it = s.pools.find(localPath);
    if (it == s.pools.end()) return;
    // The pool is held locally and leaves the map before it is destroyed. Wrappers of this path
    // still in use are destroyed when they come back through Recycle.
    GfxGameObjectPoolPtr pool = it->second;
    s.pools.erase(it);
    pool->Destroy();
}

std::vector<std::string> GfxEffectGameObjectPools::GetAllKeys() {
    std::vector<std::string> keys;
    for (const auto& [path, pool] : Pools().pools) keys.push_back(path);
    return keys;
}

GfxGameObjectPoolPtr GfxEffectGameObjectPools::GetPool(const std::string& path) {
    auto& pools = Pools().pools;
    auto it = pools.find(path);
    return it == pools.end() ? nullptr : it->second;
}

bool GfxEffectGameObjectPools::IsLoading(const std::string& path) {
    auto& loading = Pools().loadingDic;
    auto it = loading.find(path);
    // A stored false means the load has finished; a missing entry means no load was started since
    // the last release.
    return it != loading.end() && it->second;
}

bool GfxEffectGameObjectPools::FakeLoad() { return Pools().fakeLoad; }
void GfxEffectGameObjectPools::SetFakeLoad(bool value) { Pools().fakeLoad = value; }

void GfxEffectGameObjectPools::ResetForTests() { Pools() = PoolsState(); }

}  // namespace Client
