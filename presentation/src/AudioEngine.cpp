/*
 * Records audio requests in memory and plays nothing itself: pause, resume and sound calls append
 * to one list, and the listener's name and placement are kept for the getters. All of it lives in
 * one process-wide state without a lock, so calls must not overlap between threads.
 */
#include "presentation/AudioEngine.h"

namespace VantorEngine {

namespace {

struct AudioState {
    bool inited = false;
    std::vector<std::string> posted;
    std::string listener;
    Platform::Vector3 position, forward, up;
    bool placed = false;
    int moves = 0;
};

// Never deleted, so the state can still be used while other statics are being destroyed.
AudioState& State() {
    static auto* state = new AudioState();
    return *state;
}

bool Same(const Platform::Vector3& a, const Platform::Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

}  // namespace

void AudioEngine::Init() { State().inited = true; }

// The posted list and the move count survive a release. Clearing placed makes the next
// UpdateListener count as a move even at the same spot.
void AudioEngine::Release() {
    State().inited = false;
    State().listener.clear();
    State().placed = false;
}

void AudioEngine::SetDefaultListener(const std::string& listenerObjectName) { State().listener = listenerObjectName; }

void AudioEngine::UpdateListener(const Platform::Vector3& position, const Platform::Vector3& forward,
                                 const Platform::Vector3& up) {
    AudioState& s = State();
    // The comparison is exact: a repeated placement is not counted, but the smallest change in one
    // vector is.
    if (s.placed && Same(position, s.position) && Same(forward, s.forward) && Same(up, s.up)) return;
    s.position = position;
    s.forward = forward;
    s.up = up;
    s.placed = true;
    ++s.moves;
}

void AudioEngine::PauseAllExceptUI() { State().posted.push_back("PauseAllExceptUI"); }
void AudioEngine::ResumeAllExceptUI() { State().posted.push_back("ResumeAllExceptUI"); }
void AudioEngine::Play2DSound(const std::string& name) { State().posted.push_back(name); }

const std::vector<std::string>& AudioEngine::PostedEvents() { return State().posted; }
const Platform::Vector3& AudioEngine::ListenerPosition() { return State().position; }
int AudioEngine::ListenerMoves() { return State().moves; }
const std::string& AudioEngine::DefaultListener() { return State().listener; }
bool AudioEngine::IsInited() { return State().inited; }
void AudioEngine::ResetForTests() { State() = AudioState(); }

}  // namespace VantorEngine
