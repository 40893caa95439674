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

bool AnimationState::finished() const {
    return (wrapMode == WrapMode::Once || wrapMode == WrapMode::Default) && time >= length;
}

Animation::Animation(const Animation& other)
    : Behaviour(other), playAutomatically(other.playAutomatically), clip(other.clip), wrapMode(other.wrapMode) {
    for (const auto& s : other.states_) {
        auto copy = std::make_unique<AnimationState>(*s);
        copy->enabled = false;
        copy->time = 0;
        copy->weight = 0;
        states_.push_back(std::move(copy));
    }
}

AnimationState& Animation::AddClip(std::string name, float length, WrapMode mode, int layer) {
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

void Animation::StartState(AnimationState& target, PlayMode mode) {
    for (auto& s : states_) {
        if (s.get() == &target) continue;
        if (mode == PlayMode::StopAll || s->layer == target.layer) {
            s->enabled = false;
            s->weight = 0;
        }
    }
    target.time = 0;
    target.enabled = true;
    target.weight = 1;
}

bool Animation::Play(std::string_view name, PlayMode mode) {
    AnimationState* s = State(name);
    if (!s) return false;
    StartState(*s, mode);
    return true;
}

AnimationState* Animation::PlayQueued(std::string_view name, QueueMode queue, PlayMode mode) {
    AnimationState* s = State(name);
    if (!s) return nullptr;
    const bool layerBusy = std::any_of(states_.begin(), states_.end(), [&](const auto& o) {
        return o.get() != s && o->enabled && o->layer == s->layer && !o->finished();
    });
    if (queue == QueueMode::PlayNow || !layerBusy) StartState(*s, mode);
    else queue_.push_back({std::string(name), s->layer, mode});
    return s;
}

void Animation::Stop() {
    for (auto& s : states_) {
        s->enabled = false;
        s->weight = 0;
        s->time = 0;
    }
    queue_.clear();
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = State(name)) {
        s->enabled = false;
        s->weight = 0;
        s->time = 0;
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
        if (s->finished()) {
            // A clip that plays once stops at its end.
            s->time = s->length;
            s->enabled = false;
            s->weight = 0;
        }
    }
    for (size_t i = 0; i < queue_.size();) {
        const int layer = queue_[i].layer;
        const bool busy = std::any_of(states_.begin(), states_.end(), [&](const auto& o) {
            return o->enabled && o->layer == layer && !o->finished();
        });
        if (busy) {
            ++i;
            continue;
        }
        Queued q = std::move(queue_[i]);
        queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(i));
        if (AnimationState* s = State(q.clip)) StartState(*s, q.mode);
    }
}

void Animation::Awake() {
    if (playAutomatically && !clip.empty()) Play(clip);
}

void Animation::Update() { Advance(Time::deltaTime()); }

}  // namespace Platform
