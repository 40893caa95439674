/*
 * Combines three time scales and a pause switch into the engine's time scale, and keeps an
 * unscaled frame time that is zero while paused. The setters and OnPause apply the result through
 * _Refresh, and the setters then tell listeners through _Raise. Update has to run once per frame
 * to renew the frame time. listenersLock_ guards the listener lists, not the scales.
 */
#include "app/TimeManager.h"

#include "engine/Console.h"
#include "platform/Format.h"
#include "platform/Time.h"

namespace Client {

using VantorEngine::Console;

void TimeManager::Reset() {
    _globalBaseTimeScale = 1;
    _globalExtraTimeScale = 1;
    _specialTimeScale = 1;
    _pause = false;
    _firstFrameAfterPause = true;
    _unscaleDeltaTime = 0;
    std::lock_guard<std::mutex> guard(listenersLock_);
    OnGlobalTimeScaleChanged.Clear();
    OnSpecialTimeScaleChanged.Clear();
}

void TimeManager::Update() {
    if (_pause) {
        _unscaleDeltaTime = 0;
    } else if (_firstFrameAfterPause) {
        // The engine's value for this frame can include the time spent away, so zero is given
        // once; the flag is then cleared and the next frame counts normally.
        _unscaleDeltaTime = 0;
        _firstFrameAfterPause = false;
        Console::Log("[TimeManager.Update]   unscaleDeltaTime:" +
                     Platform::FloatToText(Platform::Time::unscaledDeltaTime()));
    } else {
        _unscaleDeltaTime = Platform::Time::unscaledDeltaTime();
    }
}

void TimeManager::OnPause(bool pause) {
    _pause = pause;
    _firstFrameAfterPause = !pause;
    _Refresh();
}

void TimeManager::OnApplicationPause(bool pause) {
    // Leaves _pause and the time scale alone; a return merely makes the next unpaused Update yield
    // zero.
    _firstFrameAfterPause = !pause;
    Console::Log("[TimeManager.OnApplicationPause]   pause:" + Platform::BoolToText(pause));
}

void TimeManager::OnApplicationFocus(bool focus) {
    _firstFrameAfterPause = focus;
    Console::Log("[TimeManager.OnApplicationFocus]   focus:" + Platform::BoolToText(focus));
}

void TimeManager::OnEditorPauseStateChanged(bool pause) {
    _firstFrameAfterPause = !pause;
    Console::Log("[TimeManager.OnEditorPauseStateChanged]   pause:" + Platform::BoolToText(pause));
}

void TimeManager::SetGlobalBaseTimeScale(float timeScale) {
    // An unchanged value is skipped here, while SetSpecialTimeScale has no such test and raises
    // its event on a repeat too.
    if (timeScale == _globalBaseTimeScale) return;
    _globalBaseTimeScale = timeScale;
    _Refresh();
    _Raise(OnGlobalTimeScaleChanged, GlobalTimeScale());
}

void TimeManager::SetGlobalExtraTimeScale(float timeScale) {
    if (timeScale == _globalExtraTimeScale) return;
    _globalExtraTimeScale = timeScale;
    _Refresh();
    _Raise(OnGlobalTimeScaleChanged, GlobalTimeScale());
}

void TimeManager::SetSpecialTimeScale(float timeScale) {
    _specialTimeScale = timeScale;
    _Refresh();
    _Raise(OnSpecialTimeScaleChanged, _specialTimeScale);
}

void TimeManager::_Refresh() {
    // The scales multiply: 2, 0.5 and 0.5 give 0.5. During a pause 0 is set instead, and a scale
    // changed meanwhile takes effect at OnPause(false).
    Platform::Time::SetTimeScale(_pause ? 0.0f : _globalBaseTimeScale * _globalExtraTimeScale * _specialTimeScale);
}

void TimeManager::_Raise(Platform::Event<float>& event, float value) {
    Platform::Event<float> snapshot;
    {
        // Copies under the lock and raises outside it: std::mutex is not recursive, so a listener
        // that adds or removes one would otherwise lock it twice. A listener removed after the
        // copy is still called this time.
        std::lock_guard<std::mutex> guard(listenersLock_);
        snapshot = event;
    }
    snapshot.Raise(value);
}

void TimeManager::AddGlobalTimeScaleChanged(Listener l) {
    std::lock_guard<std::mutex> guard(listenersLock_);
    OnGlobalTimeScaleChanged.Add(std::move(l));
}
void TimeManager::RemoveGlobalTimeScaleChanged(const Listener& l) {
    std::lock_guard<std::mutex> guard(listenersLock_);
    OnGlobalTimeScaleChanged.Remove(l);
}
void TimeManager::AddSpecialTimeScaleChanged(Listener l) {
    std::lock_guard<std::mutex> guard(listenersLock_);
    OnSpecialTimeScaleChanged.Add(std::move(l));
}
void TimeManager::RemoveSpecialTimeScaleChanged(const Listener& l) {
    std::lock_guard<std::mutex> guard(listenersLock_);
    OnSpecialTimeScaleChanged.Remove(l);
}

void TimeManager::ResetForTests() {
    Reset();
    // Reset arms the zero frame; without it the first Update passes on the engine's value.
    _firstFrameAfterPause = false;
}

}  // namespace Client
