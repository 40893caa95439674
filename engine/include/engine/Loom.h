#pragma once
// The main-thread action queue. Until the queue lands nothing can be queued, so its
// per-frame tick has nothing to run.
#include "engine/Singleton.h"

namespace VantorEngine {

class Loom : public Singleton<Loom> {
public:
    void Tick() {}

private:
    friend class Singleton<Loom>;
    Loom() = default;
};

}  // namespace VantorEngine
