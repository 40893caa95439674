/*
 * Runs the timing and blending of named clips. Play, CrossFade and Blend set up states; Advance,
 * called from Update with the frame's delta, moves their times and fades, retires clips that have
 * ended and then starts queued ones. States are owned by the component and found by name, and
 * layers decide which of them stop or fade each other. A queued clip waits until its layer has
 * nothing unfinished playing.
 */
#include "platform/animation/Animation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "../EnumNames.h"
#include "platform/Time.h"

namespace Platform {

namespace {

constexpr detail::NameTable<WrapMode, 5> kWrapModes{{
    {"Default", WrapMode::Default},
    {"Once", WrapMode::Once},
    {"Loop", WrapMode::Loop},
    {"PingPong", WrapMode::PingPong},
    {"ClampForever", WrapMode::ClampForever},
}};

}  // namespace

bool ParseWrapMode(const std::string& name, WrapMode& mode) { return detail::ParseName(kWrapModes, name, mode); }

const char* WrapModeName(WrapMode mode) { return detail::NameOf(kWrapModes, mode, "Default"); }

// Loop, PingPong and ClampForever do not finish however far time runs, so such a clip keeps its
// layer busy until something stops it.
bool AnimationState::finished() const {
    return (wrapMode == WrapMode::Once || wrapMode == WrapMode::Default) && time >= length;
}

// The copy gets its own states, all stopped, so the two components do not share progress; queued
// clips are not carried over.
Animation::Animation(const Animation& other)
    : Behaviour(other), playAutomatically(other.playAutomatically), clip(other.clip), wrapMode(other.wrapMode) {
    for (const auto& s : other.states_) {
        auto copy = std::make_unique<AnimationState>(*s);
        copy->enabled = false;
        copy->time = 0;
        copy->weight = 0;
        copy->CancelFade();
        states_.push_back(std::move(copy));
    }
}

AnimationState& Animation::AddClip(std::string name, float length, WrapMode mode, int layer) {
    // An existing name is updated in place, so the state keeps its address, time and weight.
    if (AnimationState* existing = State(name)) {
        existing->length = length;
        existing->wrapMode = mode;
        existing->layer = layer;
        return *existing;
    }
    auto s = std::make_unique<AnimationState>();
    s->name = std::move(name);
    s->length = length;
    s->wrapMode = mode;
    s->layer = layer;
    states_.push_back(std::move(s));
    return *states_.back();
}

AnimationState* Animation::State(std::string_view name) {
    for (auto& s : states_)
        if (s->name == name) return s.get();
    return nullptr;
}

namespace {

void StopState(AnimationState& s) {
    s.enabled = false;
    s.weight = 0;
    s.time = 0;
}

}  // namespace

// fadeLength must be above zero, which the callers here check first. From weight 0.25 to 1 over
// 0.5 seconds the speed is 1.5 per second; a zero distance counts as 1, so the speed stays
// positive.
void AnimationState::FadeTo(float target, float fadeLength, bool stopWhenOut) {
    fadeTarget_ = target;
    stopWhenFadedOut_ = stopWhenOut;
    // Linear over the fade length from wherever the weight stands.
    const float distance = std::fabs(target - weight);
    fadeSpeed_ = (distance > 0 ? distance : 1.0f) / fadeLength;
}

void Animation::StartState(AnimationState& target, PlayMode mode) {
    for (auto& s : states_) {
        if (s.get() == &target) continue;
        if (mode == PlayMode::StopAll || s->layer == target.layer) {
            s->CancelFade();
            StopState(*s);
        }
    }
    // A clip already running keeps its time, so playing it again does not restart it; one that
    // ended was disabled by Advance and starts from 0.
    if (!target.enabled) target.time = 0;
    target.CancelFade();
    target.enabled = true;
    target.weight = 1;
}

void Animation::CrossFadeState(AnimationState& target, float fadeLength, PlayMode mode) {
    if (fadeLength <= 0) {
        // StartState rewinds a disabled target, so a start time set by the caller is saved and put
        // back.
        const float time = target.time;
        StartState(target, mode);
        target.time = time;
        return;
    }
    for (auto& s : states_) {
        if (s.get() == &target || !s->enabled) continue;
        if (mode == PlayMode::StopAll || s->layer == target.layer) s->FadeTo(0, fadeLength, true);
    }
    // A clip that ran out starts over; any other keeps the time it has (callers set it).
    if (target.finished()) target.time = 0;
    target.enabled = true;
    target.FadeTo(1, fadeLength, false);
}

bool Animation::Play(std::string_view name, PlayMode mode) {
    AnimationState* s = State(name);
    if (!s) return false;
    StartState(*s, mode);
    return true;
}

bool Animation::CrossFade(std::string_view name, float fadeLength, PlayMode mode) {
    AnimationState* s = State(name);
    if (!s) return false;
    CrossFadeState(*s, fadeLength, mode);
    return true;
}

bool Animation::Blend(std::string_view name, float targetWeight, float fadeLength) {
    AnimationState* s = State(name);
    if (!s) return false;
    // A stopped clip fades in from nothing; a running one blends on from its present time and
    // weight. Other states are left alone.
    if (!s->enabled) {
        s->time = 0;
        s->weight = 0;
    }
    s->enabled = true;
    if (fadeLength <= 0) {
        s->CancelFade();
        s->weight = targetWeight;
    } else {
        s->FadeTo(targetWeight, fadeLength, false);
    }
    return true;
}

AnimationState* Animation::Queue(std::string_view name, QueueMode queue, PlayMode mode, float fadeLength) {
    AnimationState* s = State(name);
    if (!s) return nullptr;
    // The clip itself is left out of this test, so its own earlier run does not make it wait.
    const bool layerBusy = std::any_of(states_.begin(), states_.end(), [&](const auto& o) {
        return o.get() != s && o->enabled && o->layer == s->layer && !o->finished();
    });
    if (queue == QueueMode::PlayNow || !layerBusy) {
        // A negative length means a plain start; CrossFadeQueued clamps its length to 0, so it
        // cannot be taken for one.
        if (fadeLength < 0) StartState(*s, mode);
        else CrossFadeState(*s, fadeLength, mode);
    } else {
        queue_.push_back({std::string(name), s->layer, mode, fadeLength});
    }
    return s;
}

AnimationState* Animation::PlayQueued(std::string_view name, QueueMode queue, PlayMode mode) {
    return Queue(name, queue, mode, -1.0f);
}

AnimationState* Animation::CrossFadeQueued(std::string_view name, float fadeLength, QueueMode queue, PlayMode mode) {
    return Queue(name, queue, mode, std::max(fadeLength, 0.0f));
}

void Animation::Stop() {
    for (auto& s : states_) {
        s->CancelFade();
        StopState(*s);
    }
    queue_.clear();
}

// Leaves the queue as it is, unlike the full Stop.
void Animation::Stop(std::string_view name) {
    if (AnimationState* s = State(name)) {
        s->CancelFade();
        StopState(*s);
    }
}

bool Animation::IsPlaying(std::string_view name) const {
    for (const auto& s : states_)
        if (s->name == name) return s->enabled && !s->finished();
    return false;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled && !s->finished(); });
}

void Animation::Advance(float delta) {
    for (auto& s : states_) {
        if (!s->enabled) continue;
        s->time += delta * s->speed;
        if (s->fading()) {
            // Fades run on delta alone, so a clip's speed changes its time but not its fade.
            const float step = s->fadeSpeed_ * delta;
            // Lands exactly on the target instead of stepping past it: at weight 0.9 with target 1
            // and step 0.2 the weight becomes 1.
            if (std::fabs(s->fadeTarget_ - s->weight) <= step) {
                s->weight = s->fadeTarget_;
                s->CancelFade();
                if (s->weight <= 0 && s->stopWhenFadedOut_) {
                    StopState(*s);
                    continue;
                }
            } else {
                s->weight += s->weight < s->fadeTarget_ ? step : -step;
            }
        }
        if (s->finished()) {
            // A clip that plays once stops at its end.
            s->time = s->length;
            // Disabling the clip lets the next StartState rewind it.
            s->enabled = false;
            s->weight = 0;
        }
    }
    for (size_t i = 0; i < queue_.size();) {
        const int layer = queue_[i].layer;
        // Checked afresh for each entry: an unfinished clip started by this loop makes its layer
        // busy, so later entries for that layer wait, while entries for other layers can still
        // start.
        const bool busy = std::any_of(states_.begin(), states_.end(), [&](const auto& o) {
            return o->enabled && o->layer == layer && !o->finished();
        });
        if (busy) {
            ++i;
            continue;
        }
        // Moved out before the erase, which removes the slot; the index stays put because the next
        // entry slides into it.
        Queued q = std::move(queue_[i]);
        queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(i));
        if (AnimationState* s = State(q.clip)) {
            if (q.fadeLength < 0) StartState(*s, q.mode);
            else CrossFadeState(*s, q.fadeLength, q.mode);
        }
    }
}

void Animation::Awake() {
    if (playAutomatically && !clip.empty()) Play(clip);
}

// This is the scaled delta, so a time scale of 0 holds clips and fades still.
void Animation::Update() { Advance(Time::deltaTime()); }

}  // namespace Platform
