#pragma once
// The in-house runner of resumable routines. Until the runner lands this holds no routines,
// so its per-frame tick has nothing to resume.
namespace VantorEngine {

class CoroutineManager {
public:
    static void Tick();
};

}  // namespace VantorEngine
