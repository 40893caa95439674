#pragma once
// Clip-based animation: named clip states that advance with the frame while enabled. No pose
// is computed; states carry the time, weight and wrap mode that game code reads and sets.
// Cross-fades and blends move weights linearly over their fade length as the clips advance;
// a clip faded out by a cross-fade stops.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AnimationCurve.h"
#include "platform/Behaviour.h"

namespace Platform {

// WrapMode (the engine's numbers) is the key-frame curve's.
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
    void SetNormalizedTime(float t) { time = t * length; }
    // A Once or Default clip that ran past its length.
    bool finished() const;
    // Whether the weight is still moving, and where to.
    bool fading() const { return fadeSpeed_ > 0; }
    float fadeTarget() const { return fadeTarget_; }

private:
    friend class Animation;
    void FadeTo(float target, float fadeLength, bool stopWhenOut);
    void CancelFade() { fadeSpeed_ = 0; }
    float fadeTarget_ = 0;
    float fadeSpeed_ = 0;  // weight per second; 0 when not fading
    bool stopWhenFadedOut_ = false;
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

    // Starts the clip at full weight and stops the others the mode names; a clip already
    // playing keeps its time, a stopped one starts from its beginning. False for a missing clip.
    bool Play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
    bool Play(PlayMode mode = PlayMode::StopSameLayer) { return Play(clip, mode); }
    // A state that plays after the others (or at once); null for a missing clip.
    AnimationState* PlayQueued(std::string_view name, QueueMode queue = QueueMode::CompleteOthers,
                               PlayMode mode = PlayMode::StopSameLayer);
    // Fades the clip in over `fadeLength` seconds (keeping its time) while the clips the mode
    // names fade out and stop. False for a missing clip.
    bool CrossFade(std::string_view name, float fadeLength = 0.3f, PlayMode mode = PlayMode::StopSameLayer);
    // PlayQueued with a cross-fade when the clip starts; null for a missing clip.
    AnimationState* CrossFadeQueued(std::string_view name, float fadeLength = 0.3f,
                                    QueueMode queue = QueueMode::CompleteOthers,
                                    PlayMode mode = PlayMode::StopSameLayer);
    // Moves the clip's weight to `targetWeight` over `fadeLength` seconds, playing it and
    // leaving the others alone. False for a missing clip.
    bool Blend(std::string_view name, float targetWeight = 1.0f, float fadeLength = 0.3f);
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const;

    // Moves every enabled state on by `delta` seconds and starts due queued clips.
    void Advance(float delta);
    // Applies the states' current times as the pose at once. No pose exists here; the count
    // of samples is kept for callers that check it.
    void Sample() { ++samples_; }
    int sampleCount() const { return samples_; }

    void Awake() override;
    void Update() override;

private:
    struct Queued {
        std::string clip;
        int layer;
        PlayMode mode;
        float fadeLength;  // negative: played, not cross-faded
    };
    void StartState(AnimationState& s, PlayMode mode);
    void CrossFadeState(AnimationState& s, float fadeLength, PlayMode mode);
    AnimationState* Queue(std::string_view name, QueueMode queue, PlayMode mode, float fadeLength);
    std::vector<std::unique_ptr<AnimationState>> states_;
    std::vector<Queued> queue_;
    int samples_ = 0;
};

}  // namespace Platform
