#pragma once
// Scalar helpers of the engine's math, single precision.
#include <cmath>
#include <cstdint>
#include <limits>

namespace Platform {

struct Mathf {
    static constexpr float PI = 3.14159274101257324f;
    static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
    static constexpr float Rad2Deg = 1.0f / Deg2Rad;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    // "The smallest positive float" of the engine is the smallest denormal (1.4e-45), not
    // FLT_MIN: callers compare magnitudes against it to mean "not exactly zero".
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

    static float Abs(float v) { return std::fabs(v); }
    static int Abs(int v) { return v < 0 ? -v : v; }
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int Min(int a, int b) { return a < b ? a : b; }
    static int Max(int a, int b) { return a > b ? a : b; }
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
    static float Sqrt(float v) { return std::sqrt(v); }
    static float Pow(float b, float e) { return std::pow(b, e); }
    static float Exp(float v) { return std::exp(v); }
    static float Log(float v) { return std::log(v); }
    static float Log10(float v) { return std::log10(v); }
    static float Sin(float v) { return std::sin(v); }
    static float Cos(float v) { return std::cos(v); }
    static float Tan(float v) { return std::tan(v); }
    static float Asin(float v) { return std::asin(v); }
    static float Acos(float v) { return std::acos(v); }
    static float Atan(float v) { return std::atan(v); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }

    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

    // Lerp clamps t to [0, 1]; LerpUnclamped does not.
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
    static float LerpAngle(float a, float b, float t);
    static float MoveTowards(float current, float target, float maxDelta);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    static float SmoothStep(float from, float to, float t);
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    // Shortest signed difference between two angles in degrees, in [-180, 180].
    static float DeltaAngle(float current, float target);
    // t wrapped into [0, length).
    static float Repeat(float t, float length);
    // t bounced back and forth in [0, length].
    static float PingPong(float t, float length);

    // Equal within a relative tolerance of 1e-6 (and a floor of eight denormals).
    static bool Approximately(float a, float b);

    // Rounding: Round and RoundToInt round halves to the even neighbour.
    static float Round(float v);
    static int RoundToInt(float v);
    static float Floor(float v) { return std::floor(v); }
    static float Ceil(float v) { return std::ceil(v); }
    static int FloorToInt(float v);
    static int CeilToInt(float v);

    static bool IsPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }
    static int NextPowerOfTwo(int v);
    static int ClosestPowerOfTwo(int v);

    // Exact sRGB transfer curves.
    static float GammaToLinearSpace(float v);
    static float LinearToGammaSpace(float v);
};

}  // namespace Platform
