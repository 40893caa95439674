#pragma once
// The per-actor player of visual-effect templates. Until the effect timelines land it plays
// nothing: PlayGfx answers -1 (no template) and hands out a new unique id, nothing is ever
// playing, and every call is kept in Calls() for the callers' tests.
#include <string>
#include <vector>

#include "presentation/gfx/IGfxActor.h"

namespace Client {

// What PlayGfx stops before playing.
enum class GfxPlayMode : int { None = 0, StopAll = 1, StopSame = 2 };

class GfxController {
public:
    // Both ids at this value mean every effect.
    static constexpr int AllEffects = -2147483648;

    explicit GfxController(IGfxActor* gfxActor) : _gfxActor(gfxActor) {}

    // The effect's length in seconds; -1 when the template is missing.
    float PlayGfx(int id, int& uniqueID, GfxPlayMode playMode, float startTime, bool playAudio);
    void StopGfx(int id, int uniqueID);
    void PauseGfx(int id, int uniqueID);
    void ResumeGfx(int id, int uniqueID);
    bool HasGfxPlaying() const { return false; }
    void SetGfxFlip(int num);
    void OnModelLoaded();
    void Tick(float deltaTime) {}
    void Reset() { _disposed = false; }
    void Destroy();

    IGfxActor* GfxActor() const { return _gfxActor; }
    bool IsDisposed() const { return _disposed; }
    const std::vector<std::string>& Calls() const { return _calls; }
    void ClearCalls() { _calls.clear(); }

private:
    IGfxActor* _gfxActor;
    bool _disposed = false;
    int _nextUniqueID = 1;
    std::vector<std::string> _calls;
};

}  // namespace Client
