#pragma once
// The game's sense of time: combines the global base, global extra and special factors into
// the engine time scale, and keeps an unscaled delta that is 0 while paused and on the first
// frame after a pause or focus change.
#include <mutex>

#include "engine/Singleton.h"
#include "platform/Event.h"

namespace Client {

class TimeManager : public VantorEngine::Singleton<TimeManager> {
public:
    using Listener = Platform::Delegate<void(float)>;

    void Reset();
    void Update();
    void OnPause(bool pause);
    void OnApplicationPause(bool pause);
    void OnApplicationFocus(bool focus);
    void OnEditorPauseStateChanged(bool pause);

    void SetGlobalBaseTimeScale(float timeScale);
    void SetGlobalExtraTimeScale(float timeScale);
    void SetSpecialTimeScale(float timeScale);

    float GlobalTimeScale() const { return _globalBaseTimeScale * _globalExtraTimeScale; }
    float GetUnscaleDeltaTime() const { return _unscaleDeltaTime; }
    float GetGlobalBaseDeltaTime() const { return _unscaleDeltaTime * _globalBaseTimeScale; }
    float GetGlobalDeltaTime() const { return _unscaleDeltaTime * _globalBaseTimeScale * _globalExtraTimeScale; }

    // Listener lists may be changed from any thread; a listener added twice is called twice.
    void AddGlobalTimeScaleChanged(Listener l);
    void RemoveGlobalTimeScaleChanged(const Listener& l);
    void AddSpecialTimeScaleChanged(Listener l);
    void RemoveSpecialTimeScaleChanged(const Listener& l);

    // A new instance's state (the game never releases the clock).
    void ResetForTests();

private:
    friend class VantorEngine::Singleton<TimeManager>;
    TimeManager() = default;
    void _Refresh();
    void _Raise(Platform::Event<float>& event, float value);

    float _globalBaseTimeScale = 1;
    float _globalExtraTimeScale = 1;
    float _specialTimeScale = 1;
    bool _pause = false;
    bool _firstFrameAfterPause = false;
    float _unscaleDeltaTime = 0;
    std::mutex listenersLock_;
    Platform::Event<float> OnGlobalTimeScaleChanged;
    Platform::Event<float> OnSpecialTimeScaleChanged;
};

}  // namespace Client
