#pragma once
// The process-wide entry of visual effects: initialised, ticked once per frame and released by
// the game; holds the effect-cache switch and the active free-standing effects with their pool.
#include <climits>
#include <vector>

#include "presentation/gfx/UniqueGfx.h"

namespace Client {

class GfxManager {
public:
    static GfxManager& Instance();
    static void ResetForTests();

    // On: finished free-standing effects are pooled and an actor's timelines are recycled
    // when the actor goes away. Off: both are disposed.
    bool EnableGfxCache = false;

    void Init();
    // Free-standing effects, then the load queue.
    void Tick(float deltaTime);
    // Releases the resource side and destroys the idle pooled effects; active ones stay.
    void Release();
    bool FakeLoad() const;
    void SetFakeLoad(bool value);

    // An effect from the pool, bound to the actor (none allowed), in the active list.
    UniqueGfxRef CreateUniqueGfx(IGfxActor* actor);
    // Pooled with the cache on, else disposed; out of the active list.
    void FinishUniqueGfx(const UniqueGfxPtr& gfx);
    void StopAllUniqueGfx();
    void RecycleAllUniqueGfx();

    const std::vector<UniqueGfxPtr>& ActiveGfxs() const { return _gfxs; }
    const UniqueGfxPool& IdlePool() const { return _UniqueGfxPool; }

private:
    GfxManager() = default;

    std::vector<UniqueGfxPtr> _gfxs;
    std::vector<UniqueGfxPtr> _removeGfxs;
    UniqueGfxPool _UniqueGfxPool{INT_MAX};
};

}  // namespace Client
