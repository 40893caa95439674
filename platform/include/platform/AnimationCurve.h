#pragma once
// Keyframed curves: cubic Hermite between keys, weighted Bezier tangents where keys ask for
// them, and wrap modes before the first and after the last key.
#include <vector>

#include "platform/math/Mathf.h"

namespace Platform {

enum class WeightedMode { None = 0, In = 1, Out = 2, Both = 3 };

// The engine's wrap mode numbers; Once and Clamp are the same mode.
enum class WrapMode { Default = 0, Once = 1, Clamp = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    WeightedMode weightedMode = WeightedMode::None;
    float inWeight = 1.0f / 3.0f;
    float outWeight = 1.0f / 3.0f;

    Keyframe() = default;
    Keyframe(float t, float v) : time(t), value(v) {}
    Keyframe(float t, float v, float inT, float outT) : time(t), value(v), inTangent(inT), outTangent(outT) {}
    Keyframe(float t, float v, float inT, float outT, float inW, float outW)
        : time(t), value(v), inTangent(inT), outTangent(outT), weightedMode(WeightedMode::Both), inWeight(inW),
          outWeight(outW) {}
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are kept sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // 0 without keys; the key's value with one key.
    float Evaluate(float time) const;

    // Index of the new key, or -1 when a key already sits at that time.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    // Replaces key `index` with `key` and returns its index after re-sorting (-1 for a bad
    // index or a time taken by another key).
    int MoveKey(int index, const Keyframe& key);
    void RemoveKey(int index);
    void ClearKeys() { keys_.clear(); }

    const std::vector<Keyframe>& keys() const { return keys_; }
    void SetKeys(std::vector<Keyframe> keys);
    int length() const { return static_cast<int>(keys_.size()); }
    const Keyframe& operator[](int index) const { return keys_.at(static_cast<size_t>(index)); }

    WrapMode preWrapMode() const { return preWrap_; }
    WrapMode postWrapMode() const { return postWrap_; }
    void SetPreWrapMode(WrapMode m) { preWrap_ = m; }
    void SetPostWrapMode(WrapMode m) { postWrap_ = m; }

private:
    float EvaluateSegment(const Keyframe& a, const Keyframe& b, float time) const;

    std::vector<Keyframe> keys_;
    WrapMode preWrap_ = WrapMode::ClampForever;
    WrapMode postWrap_ = WrapMode::ClampForever;
};

}  // namespace Platform
