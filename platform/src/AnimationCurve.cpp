/*
 * Evaluates piecewise cubic curves over a list of keys held in ascending time order. That order
 * lets AddKey and Evaluate use binary search, so SetKeys sorts and AddKey inserts in place.
 * Evaluate first maps a time outside the keys into their range by the wrap mode of that side, then
 * passes the two neighbouring keys to EvaluateSegment. A segment is a Hermite cubic unless one of
 * the tangents facing it is weighted, in which case it is a Bezier solved numerically for the
 * time.
 */
#include "platform/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

bool InWeighted(const Keyframe& k) {
    return k.weightedMode == WeightedMode::In || k.weightedMode == WeightedMode::Both;
}
bool OutWeighted(const Keyframe& k) {
    return k.weightedMode == WeightedMode::Out || k.weightedMode == WeightedMode::Both;
}

double Bezier(double p0, double p1, double p2, double p3, double u) {
    double v = 1.0 - u;
    return v * v * v * p0 + 3.0 * v * v * u * p1 + 3.0 * v * u * u * p2 + u * u * u * p3;
}

double BezierSlope(double p0, double p1, double p2, double p3, double u) {
    double v = 1.0 - u;
    return 3.0 * v * v * (p1 - p0) + 6.0 * v * u * (p2 - p1) + 3.0 * u * u * (p3 - p2);
}

// Needs end greater than start, which Evaluate ensures by returning early when the first and last
// times are equal. With keys from 1 to 3, time 3.5 loops to 1.5 and ping-pongs to 2.5.
float WrapTime(float t, float start, float end, WrapMode mode) {
    float len = end - start;
    switch (mode) {
        case WrapMode::Loop:
            return start + Mathf::Repeat(t - start, len);
        case WrapMode::PingPong:
            return start + Mathf::PingPong(t - start, len);
        default:
            return Mathf::Clamp(t, start, end);
    }
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    // The sort is stable, so keys with equal times keep the order the caller gave them. Unlike
    // AddKey, this path accepts such duplicates.
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    keys_ = std::move(keys);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    // Equal times have already returned, so the division is defined. From (0, 1) to (2, 5) the
    // tangent is 2 on both inner sides, which makes the Hermite cubic a straight line.
    float tangent = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve({Keyframe(timeStart, valueStart, 0, tangent), Keyframe(timeEnd, valueEnd, tangent, 0)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    return AnimationCurve({Keyframe(timeStart, valueStart, 0, 0), Keyframe(timeEnd, valueEnd, 0, 0)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, value)});
    return AnimationCurve({Keyframe(timeStart, value, 0, 0), Keyframe(timeEnd, value, 0, 0)});
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    // Two keys may not share a time here; the caller gets -1 and the curve is unchanged.
    if (it != keys_.end() && it->time == key.time) return -1;
    it = keys_.insert(it, key);
    return static_cast<int>(it - keys_.begin());
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= length()) return -1;
    // The clash is looked for before the erase, so a refused move leaves the curve as it was. The
    // returned index can differ from the one passed in, because the key is inserted again by its
    // new time.
    for (int i = 0; i < length(); ++i)
        if (i != index && keys_[static_cast<size_t>(i)].time == key.time) return -1;
    keys_.erase(keys_.begin() + index);
    return AddKey(key);
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= length()) return;
    keys_.erase(keys_.begin() + index);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    const Keyframe& first = keys_.front();
    const Keyframe& last = keys_.back();
    if (keys_.size() == 1 || first.time == last.time) return first.value;
    // NaN compares false with every key, so upper_bound would return the end and the dereference
    // below would read past the keys.
    if (std::isnan(time)) return first.value;
    if (time < first.time) time = WrapTime(time, first.time, last.time, preWrap_);
    else if (time > last.time) time = WrapTime(time, first.time, last.time, postWrap_);
    // Wrapping can land exactly on a bound. Past these two returns the time is strictly inside the
    // range, so upper_bound yields neither the first key nor the end, and both neighbours exist.
    if (time <= first.time) return first.value;
    if (time >= last.time) return last.value;
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    return EvaluateSegment(a, b, time);
}

float AnimationCurve::EvaluateSegment(const Keyframe& a, const Keyframe& b, float time) const {
    double dt = static_cast<double>(b.time) - a.time;
    if (dt <= 0) return b.value;
    // An infinite tangent marks a step: the value holds until the next key.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    double s = (time - a.time) / dt;
    if (!OutWeighted(a) && !InWeighted(b)) {
        // Tangents are value per unit of time, while s runs from 0 to 1, so they are scaled by the
        // segment length.
        double m0 = a.outTangent * dt, m1 = b.inTangent * dt;
        double s2 = s * s, s3 = s2 * s;
        double h = (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * b.value +
                   (s3 - s2) * m1;
        return static_cast<float>(h);
    }
    // Weighted: a cubic Bezier whose inner control points sit at the weights' share of the
    // segment along each tangent; the curve parameter is solved for the time.
    double w0 = OutWeighted(a) ? Mathf::Clamp01(a.outWeight) : 1.0 / 3.0;
    // An unweighted side uses one third. With both at one third x equals u, which is the same
    // curve as the Hermite form.
    double w1 = InWeighted(b) ? Mathf::Clamp01(b.inWeight) : 1.0 / 3.0;
    double x0 = 0, x1 = w0, x2 = 1.0 - w1, x3 = 1.0;
    double y0 = a.value, y1 = a.value + w0 * dt * a.outTangent;
    double y2 = b.value - w1 * dt * b.inTangent, y3 = b.value;
    // The root stays between lo and hi. Both inner x points lie in 0 to 1, so x never decreases
    // with u and the sign of the error tells which end to move.
    double lo = 0, hi = 1, u = s;
    for (int i = 0; i < 64; ++i) {
        double x = Bezier(x0, x1, x2, x3, u) - s;
        if (std::fabs(x) < 1e-12) break;
        if (x > 0) hi = u;
        else lo = u;
        double slope = BezierSlope(x0, x1, x2, x3, u);
        // A Newton step is taken only if it falls inside the bracket. A zero slope yields -1,
        // which lies outside it and so forces a bisection.
        double next = slope != 0 ? u - x / slope : -1;
        u = (next > lo && next < hi) ? next : (lo + hi) * 0.5;
    }
    return static_cast<float>(Bezier(y0, y1, y2, y3, u));
}

}  // namespace Platform
