/*
 * Scalar helpers for wrapping, angles in degrees, easing, rounding, powers of two and the sRGB
 * curve. The angle functions build on one another: Repeat wraps a difference, DeltaAngle makes it
 * the shortest signed turn, and LerpAngle and MoveTowardsAngle step along that turn. Nothing is
 * stored between calls; SmoothDamp keeps its state in the caller's velocity.
 */
#include "platform/math/Mathf.h"

namespace Platform {

float Mathf::Repeat(float t, float length) {
    if (length == 0.0f) return 0.0f;
    // Floor wraps negative input upwards: -30 with length 360 gives 330. The clamp catches
    // rounding just outside the range.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    if (length == 0.0f) return 0.0f;
    t = Repeat(t, length * 2.0f);
    // For t = 5 and length 3, Repeat gives 5 and the result is 3 - 2 = 1.
    return length - std::fabs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    // From 350 to 10 the wrapped difference is 20; from 10 to 350 it is 340, which becomes -20.
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float Mathf::LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // The result is not wrapped: 350 towards 10 by at most 15 gives 365.
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x) without calling it.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float original = target;
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    // Clamping the distance limits speed, so the spring aims at a nearer, temporary target.
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float result = target + (change + temp) * e;
    // Never overshoot the original target.
    if ((original - current > 0.0f) == (result > original)) {
        result = original;
        velocity = (result - original) / deltaTime;
    }
    return result;
}

bool Mathf::Approximately(float a, float b) {
    return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

float Mathf::Round(float v) {
    // Explicit half-to-even, independent of the floating-point rounding mode.
    float f = std::floor(v);
    float r = v - f;
    if (r > 0.5f) return f + 1.0f;
    if (r < 0.5f) return f;
    return std::fmod(f, 2.0f) == 0.0f ? f : f + 1.0f;
}

int Mathf::RoundToInt(float v) { return static_cast<int>(Round(v)); }
int Mathf::FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
int Mathf::CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }

int Mathf::NextPowerOfTwo(int v) {
    if (v <= 0) return 0;
    // Without the decrement, exact powers would double; 8 becomes 7, then 8 again.
    --v;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return v + 1;
}

int Mathf::ClosestPowerOfTwo(int v) {
    if (v <= 0) return 0;
    int next = NextPowerOfTwo(v);
    int prev = next >> 1;
    // Ties go up: 6 gives 8.
    return (v - prev) < (next - v) ? prev : next;
}

float Mathf::GammaToLinearSpace(float v) {
    if (v <= 0.04045f) return v / 12.92f;
    return std::pow((v + 0.055f) / 1.055f, 2.4f);
}

float Mathf::LinearToGammaSpace(float v) {
    if (v <= 0.0f) return 0.0f;
    if (v <= 0.0031308f) return 12.92f * v;
    return 1.055f * std::pow(v, 1.0f / 2.4f) - 0.055f;
}

}  // namespace Platform
