/*
 * Owns the active unique effects and drives them each tick, together with the resource manager's
 * load queue. CreateUniqueGfx takes an effect from a pool and lists it as active; Tick updates it
 * until it reports finished, and FinishUniqueGfx recycles or disposes of it, depending on
 * EnableGfxCache.
 */
#include "presentation/gfx/GfxManager.h"

#include <algorithm>

#include "presentation/gfx/GfxResourceManager.h"

namespace Client {

namespace {

std::unique_ptr<GfxManager>& Slot() {
    static auto* slot = new std::unique_ptr<GfxManager>();
    return *slot;
}

}  // namespace

GfxManager& GfxManager::Instance() {
    auto& slot = Slot();
    if (!slot) slot.reset(new GfxManager());
    return *slot;
}

void GfxManager::ResetForTests() { Slot().reset(); }

void GfxManager::Init() { GfxResourceManager::Instance().Init(); }

void GfxManager::Tick(float deltaTime) {
    _removeGfxs.clear();
    // The effects active when the pass begins, once each; finishing one may change the list.
    const std::vector<UniqueGfxPtr> visiting = _gfxs;
    for (const auto& gfx : visiting) {
        if (gfx->IsFinished()) {
            gfx->OnFinish();
            _removeGfxs.push_back(gfx);
        } else {
            gfx->Update(deltaTime);
        }
    }
    // OnFinish may already have taken the effect off the list; erasing it again then finds nothing
    // and does no harm.
    for (const auto& gfx : _removeGfxs) std::erase(_gfxs, gfx);
    _removeGfxs.clear();
    // Loads are served after the effects' updates, so a processor queued during this pass can be
    // served in the same tick.
    GfxResourceManager::Instance().Tick(deltaTime);
}

void GfxManager::Release() {
    GfxResourceManager::Instance().Release();
    _UniqueGfxPool.Destroy();
}

bool GfxManager::FakeLoad() const { return GfxResourceManager::Instance().FakeLoad(); }
void GfxManager::SetFakeLoad(bool value) { GfxResourceManager::Instance().SetFakeLoad(value); }

UniqueGfxRef GfxManager::CreateUniqueGfx(IGfxActor* actor) {
    UniqueGfxPtr gfx = _UniqueGfxPool.Use();
    gfx->Reset();  // a disposable again, whatever its last life ended with
    // The generation moves on before the new reference is made, so that reference is built on the
    // effect's new life.
    gfx->NextGeneration();
    gfx->SetCharacter(actor);
    _gfxs.push_back(gfx);
    return UniqueGfxRef(gfx);
}

void GfxManager::FinishUniqueGfx(const UniqueGfxPtr& gfx) {
    if (!gfx) return;
    if (EnableGfxCache) {
        _UniqueGfxPool.Recycle(gfx);
    } else {
        gfx->Dispose();
    }
    std::erase(_gfxs, gfx);
}

void GfxManager::StopAllUniqueGfx() {
    // Works on a copy, because finishing an effect can erase it from _gfxs during the loop.
    const std::vector<UniqueGfxPtr> active = _gfxs;
    for (const auto& gfx : active) gfx->OnFinish();
}

void GfxManager::RecycleAllUniqueGfx() {
    // Effects go straight back to the pool whatever EnableGfxCache says, and OnFinish is not
    // called on them.
    for (const auto& gfx : _gfxs) _UniqueGfxPool.Recycle(gfx);
    _gfxs.clear();
}

}  // namespace Client
