#pragma once
// Clip-based animation: named clip states that advance with the frame while enabled. No pose
// is computed; states carry the time, weight and wrap mode that game code reads and sets.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Behaviour.h"

namespace Platform {

enum class WrapMode { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };
// Which clips Play stops: those of the same layer, or all.
enum class PlayMode { StopSameLayer = 0, StopAll = 4 };
// When a queued clip starts: once the clips playing on its layer have ended, or at once.
enum class QueueMode { CompleteOthers = 0, PlayNow = 2 };

// "Loop", "Once", ... as templates name them; false when unknown.
bool ParseWrapMode(const std::string& name, WrapMode& mode);
const char* WrapModeName(WrapMode mode);

class AnimationState {
public:
    std::string name;
    float length = 1.0f;
    int layer = 0;
    float time = 0;
    float speed = 1.0f;
    WrapMode wrapMode = WrapMode::Default;
    float weight = 0;
    bool enabled = false;

    // Time over length, wrapped as the wrap mode says (1 past the end of a clamped clip).
    float normalizedTime() const { return length > 0 ? time / length : 0; }
    // A Once or Default clip that ran past its length.
    bool finished() const;
};

class Animation : public Behaviour {
public:
    Animation() = default;
    Animation(const Animation& other);

    bool playAutomatically = true;
    // The clip played on wake-up when playAutomatically.
    std::string clip;
    WrapMode wrapMode = WrapMode::Default;

    // Adds (or replaces) a clip state.
    AnimationState& AddClip(std::string name, float length, WrapMode mode = WrapMode::Default, int layer = 0);
    // The state of that name, or null.
    AnimationState* State(std::string_view name);
    const std::vector<std::unique_ptr<AnimationState>>& states() const { return states_; }
    int GetClipCount() const { return static_cast<int>(states_.size()); }

    // Starts the clip from its beginning; false for a missing clip.
    bool Play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
    bool Play(PlayMode mode = PlayMode::StopSameLayer) { return Play(clip, mode); }
    // A state that plays after the others (or at once); null for a missing clip.
    AnimationState* PlayQueued(std::string_view name, QueueMode queue = QueueMode::CompleteOthers,
                               PlayMode mode = PlayMode::StopSameLayer);
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const;

    // Moves every enabled state on by `delta` seconds and starts due queued clips.
    void Advance(float delta);

    void Awake() override;
    void Update() override;

private:
    struct Queued {
        std::string clip;
        int layer;
        PlayMode mode;
    };
    void StartState(AnimationState& s, PlayMode mode);
    std::vector<std::unique_ptr<AnimationState>> states_;
    std::vector<Queued> queue_;
};

}  // namespace Platform
