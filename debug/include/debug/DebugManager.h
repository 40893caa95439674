#pragma once
// The root of the developer tools: starts the console with the game's commands, registers
// the log-upload gesture (a triangle traced three times) and owns the frame-rate overlay.
#include <memory>

#include "engine/Singleton.h"

namespace VantorEngine {
class FPSWatcher;
}

namespace Client {

class DebugManager : public VantorEngine::Singleton<DebugManager> {
public:
    void Init();
    void Update();
    void Release();

    // The overlay switch: on makes one if there is none, off disposes of it.
    void _EnableFPSWatcher(bool enabled);
    void ToggleFPSWatcher() { _EnableFPSWatcher(!_fpsWatcher); }
    VantorEngine::FPSWatcher* fpsWatcher() const { return _fpsWatcher.get(); }

    void ResetForTests();

private:
    friend class VantorEngine::Singleton<DebugManager>;
    DebugManager();
    ~DebugManager();
    static void _OnUploadGesture(bool clockwise);

    std::unique_ptr<VantorEngine::FPSWatcher> _fpsWatcher;
};

}  // namespace Client
