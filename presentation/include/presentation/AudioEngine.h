#pragma once
// The game's door to the sound engine. Until the sound engine substitute lands, the facade
// keeps what it was asked (posted event names, the listener placement) and plays nothing.
#include <string>
#include <vector>

#include "platform/math/Vector3.h"

namespace VantorEngine {

class AudioEngine {
public:
    static void Init();
    static void Release();
    static void SetDefaultListener(const std::string& listenerObjectName);
    // Moves the listener only when one of the three vectors changed.
    static void UpdateListener(const Platform::Vector3& position, const Platform::Vector3& forward,
                               const Platform::Vector3& up);
    static void LateUpdate() {}
    static void OnFocus(bool focus) {}
    static void OnPause(bool pause) {}
    static void PauseAllExceptUI();
    static void ResumeAllExceptUI();
    static void Play2DSound(const std::string& name);
    // Asks the sound engine to process its queued commands now.
    static void RenderAudio() {}

    static const std::vector<std::string>& PostedEvents();
    static const Platform::Vector3& ListenerPosition();
    static int ListenerMoves();
    static const std::string& DefaultListener();
    static bool IsInited();
    static void ResetForTests();
};

}  // namespace VantorEngine
