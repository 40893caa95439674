#pragma once
// The resource side of visual effects: the load queue that spreads loading effect objects over
// frames (soonest-ending effects first), the "GfxPool" root under which idle and world-placed
// effect objects hang, the effects' sound bank and the placeholder switch.
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "presentation/gfx/GfxUnitProcessors.h"

namespace Client {

struct GfxConstant {
    static constexpr const char* AudioEffect = "Effect";
};

class GfxResourceManager {
public:
    static constexpr int MAX_DELAY_LOAD_COUNT = 32;
    static constexpr int MIN_LOAD_COUNT_PER_FRAME = 2;
    static constexpr int MAX_LOAD_COUNT_PER_FRAME = 4;
    static constexpr int PER_FRAME_LOAD_COUNT_THRESHOLD = 8;

    // Made on first use; reads the bank name from the game config, so static data comes first.
    static GfxResourceManager& Instance();
    static void ResetForTests();

    // Loads the effects' bank and makes the pool root.
    void Init();
    // Releases the effect object pools, unloads the bank, destroys the pool root.
    void Release();
    // Queues the processor to load its effect object for that path.
    void LoadGfxResource(const GfxActionProcessorPtr& gfxActionProcessor, const std::string& path);
    // Disposes the processor and takes every queued copy of it out.
    void DestroyGfxResource(const GfxActionProcessorPtr& gfxActionProcessor);
    // Serves the queue, at most once per engine frame.
    void Tick(float deltaTime);
    void Attach(Platform::Transform* child);
    void Detach(Platform::Transform* child);
    bool FakeLoad() const;
    void SetFakeLoad(bool value);

    Platform::Transform* PoolRoot() const { return _poolRoot.get(); }
    const std::string& GfxAudioEffect() const { return _gfxAudioEffect; }
    // The live queue entries in order.
    std::vector<GfxUnitProcessorPtr> QueuedProcessors() const;

private:
    GfxResourceManager();

    std::vector<std::weak_ptr<AbstractGfxUnitProcessor>> _delayLoadGfxs;
    int _frameCount = -1;
    Platform::TransformHandle _poolRoot;
    std::string _gfxAudioEffect;
};

}  // namespace Client
