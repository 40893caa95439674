/*
 * Queues effect processors that wait for their resource and loads a limited number of them per
 * frame, those due to end soonest first. LoadGfxResource sets a processor's priority and sorts the
 * queue, and Tick trims it and calls Load on the front entries. The queue holds weak references,
 * so it never keeps a processor alive. Init and Release bracket the sound bank and the root object
 * under which Attach places pooled objects.
 */
#include "presentation/gfx/GfxResourceManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Time.h"
#include "presentation/PresentationMessages.h"
#include "presentation/audio/AudioEngine.h"
#include "staticdata/ConfigManager.h"
#include "staticdata/DataClasses.h"

namespace Client {

namespace {

std::unique_ptr<GfxResourceManager>& Slot() {
    static auto* slot = new std::unique_ptr<GfxResourceManager>();
    return *slot;
}

// A strict order: a NaN priority counts as the largest.
float SortKey(float priority) { return std::isnan(priority) ? std::numeric_limits<float>::infinity() : priority; }

}  // namespace

GfxResourceManager& GfxResourceManager::Instance() {
    auto& slot = Slot();
    if (!slot) slot.reset(new GfxResourceManager());
    return *slot;
}

void GfxResourceManager::ResetForTests() { Slot().reset(); }

GfxResourceManager::GfxResourceManager() {
    _delayLoadGfxs.reserve(64);
    auto config = StaticData::ConfigManager::Instance().GetConfig<StaticData::GameConfig>(true);
    // Without a configured value the member keeps its initial value, which Init and Release then
    // use as the bank name.
    if (config && config->GfxEffectAudio.has_value()) _gfxAudioEffect = config->GfxEffectAudio.str();
}

void GfxResourceManager::Init() {
    VantorEngine::AudioEngine::LoadBank(_gfxAudioEffect);
    _poolRoot = Platform::GameObject::Create(PresentationMessages::GfxPoolRootName)->transform();
}

void GfxResourceManager::Release() {
    // The pools are destroyed before the root, so the objects they own go through their own
    // cleanup rather than vanishing with their parent.
    GfxEffectGameObjectPools::Release();
    VantorEngine::AudioEngine::UnloadBank(_gfxAudioEffect);
    if (Platform::Transform* root = _poolRoot.get()) Platform::Object::Destroy(root->gameObject());
    _poolRoot.Reset();
}

void GfxResourceManager::LoadGfxResource(const GfxActionProcessorPtr& gfxActionProcessor, const std::string& path) {
    if (!gfxActionProcessor) return;
    gfxActionProcessor->ResourcePath = path;
    // The priority is the time at which the effect would end if it started now. Queued at time 10
    // with a lifetime of 2 it gets 12 and is loaded before one queued at 11 with a lifetime of 3,
    // which gets 14.
    gfxActionProcessor->LoadPriority = Platform::Time::time() + gfxActionProcessor->LifeTime();
    // The whole queue is sorted again: a copy of this processor queued earlier has just taken
    // the new priority too. Freed processors' entries sort first; the next tick prunes them.
    _delayLoadGfxs.push_back(gfxActionProcessor);
    auto key = [](const std::weak_ptr<AbstractGfxUnitProcessor>& entry) {
        auto p = entry.lock();
        return p ? SortKey(p->LoadPriority) : -std::numeric_limits<float>::infinity();
    };
    // The sort is stable, so entries with equal priority keep the order in which they were queued.
    std::stable_sort(_delayLoadGfxs.begin(), _delayLoadGfxs.end(),
                     [&](const auto& a, const auto& b) { return key(a) < key(b); });
}

void GfxResourceManager::DestroyGfxResource(const GfxActionProcessorPtr& gfxActionProcessor) {
    if (!gfxActionProcessor) return;
    gfxActionProcessor->Dispose();
    // Removes every entry of this processor, as it may have been queued more than once, and drops
    // expired entries on the way.
    std::erase_if(_delayLoadGfxs, [&](const std::weak_ptr<AbstractGfxUnitProcessor>& entry) {
        auto p = entry.lock();
        return !p || p.get() == gfxActionProcessor.get();
    });
}

void GfxResourceManager::Tick(float) {
    const int frame = Platform::Time::frameCount();
    // Further calls within the same frame do nothing, which keeps the load limit per frame rather
    // than per call.
    if (frame == _frameCount) return;
    _frameCount = frame;
    std::erase_if(_delayLoadGfxs, [](const std::weak_ptr<AbstractGfxUnitProcessor>& entry) { return entry.expired(); });
    const int count = static_cast<int>(_delayLoadGfxs.size());
    // Over the cap, the surplus is cut from the front, where the earliest end times are. With
    // three entries too many, the first three are dropped without being loaded.
    if (count > MAX_DELAY_LOAD_COUNT) _delayLoadGfxs.erase(_delayLoadGfxs.begin(), _delayLoadGfxs.begin() + (count - MAX_DELAY_LOAD_COUNT));
    const int length = static_cast<int>(_delayLoadGfxs.size());
    // A long queue is served at the larger rate; the minimum with length keeps the range below
    // inside the queue.
    const int n = std::min(length, length <= PER_FRAME_LOAD_COUNT_THRESHOLD ? MIN_LOAD_COUNT_PER_FRAME : MAX_LOAD_COUNT_PER_FRAME);
    // The batch leaves the queue before any Load runs, so a Load that queues or destroys
    // processors cannot upset the loop. Each entry is locked only when its turn comes, which skips
    // a processor freed by an earlier Load.
    std::vector<std::weak_ptr<AbstractGfxUnitProcessor>> serving(_delayLoadGfxs.begin(), _delayLoadGfxs.begin() + n);
    _delayLoadGfxs.erase(_delayLoadGfxs.begin(), _delayLoadGfxs.begin() + n);
    for (const auto& entry : serving)
        if (auto p = entry.lock()) p->Load();
}

void GfxResourceManager::Attach(Platform::Transform* child) {
    // An object already being destroyed is not given a new parent.
    if (!child || child->isDestroying()) return;
    child->SetParent(_poolRoot.get(), true);
}

void GfxResourceManager::Detach(Platform::Transform* child) {
    if (!child || child->isDestroying()) return;
    child->SetParent(nullptr, true);
}

bool GfxResourceManager::FakeLoad() const { return GfxEffectGameObjectPools::FakeLoad(); }

void GfxResourceManager::SetFakeLoad(bool value) {
    // Both flags must change together: one stops the pools from loading, the other hides the
    // wrappers that already exist.
    GfxEffectGameObjectPools::SetFakeLoad(value);
    GfxGameObject::SetFakeLoad(value);
}

std::vector<GfxUnitProcessorPtr> GfxResourceManager::QueuedProcessors() const {
    std::vector<GfxUnitProcessorPtr> out;
    for (const auto& entry : _delayLoadGfxs)
        if (auto p = entry.lock()) out.push_back(std::move(p));
    return out;
}

}  // namespace Client
