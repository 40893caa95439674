#pragma once
// One full-screen interface effect on show: the clone of the effect's template (its resource
// path is the effect name) and how long it stays. Pooled by name, so the clone stays loaded.
#include "assets/scene/ResourceObject.h"
#include "engine/Timer.h"

namespace Client {

class UIScreenEffect : public VantorEngine::ResourceObject {
public:
    // Below 0 endless, 0 already over; the elapsed time starts again.
    void Reuse(float effectTime) { _effectTimer.Redefine(effectTime); }
    void Tick(float deltaTime) { _effectTimer.Increase(deltaTime); }
    bool IsEffecting() const { return _effectTimer.IsNotExceed(); }
    const VantorEngine::Timer& EffectTimer() const { return _effectTimer; }

private:
    VantorEngine::Timer _effectTimer{-1};
};

}  // namespace Client
