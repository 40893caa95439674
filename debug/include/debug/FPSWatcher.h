#pragma once
// The frame-rate readout in the lower-left corner: frames counted on the unscaled clock, the
// reading renewed at most every 0.2 s. Its owner updates it once a frame and disposes of it.
#include "engine/Disposable.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace VantorEngine {

class FPSWatcher : public Disposable {
public:
    static constexpr float UPDATE_INTERVAL = 0.2f;

    // Builds "FPSCanvas" with "FPSText" under it; nothing is measured until enabled.
    FPSWatcher();
    ~FPSWatcher() override;

    bool Enable() const { return _enabled; }
    void SetEnable(bool enabled);
    float FPS() const { return _fps; }
    void SetFPS(float fps) { _fps = fps; }
    void Update();

    // The readout's parts; null once disposed (or destroyed from elsewhere).
    Platform::Canvas* canvas() const { return _canvas.get(); }
    Platform::Text* text() const { return _fpsText.get(); }

protected:
    void _DoDispose(bool isManualDisposing) override;

private:
    Platform::Handle<Platform::Canvas> _canvas;
    Platform::Handle<Platform::Text> _fpsText;
    bool _enabled = false;
    int _frameCount = 0;
    // Real time at the last reading: the first reading counts from start-up.
    float _lastTime = 0;
    float _fps = 0;
};

}  // namespace VantorEngine
