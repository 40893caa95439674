/*
 * Converts colours between gamma and linear space, blends and compares them, packs them into
 * bytes, and prints colours, rectangles and rays as text. The curves, clamping and rounding come
 * from Mathf, and alpha passes through the space conversions unchanged.
 */
#include "platform/Format.h"
#include "platform/math/Color.h"
#include "platform/math/Ray.h"
#include "platform/math/Rect.h"

namespace Platform {

Color Color::linear() const {
    return {Mathf::GammaToLinearSpace(r), Mathf::GammaToLinearSpace(g), Mathf::GammaToLinearSpace(b), a};
}

Color Color::gamma() const {
    return {Mathf::LinearToGammaSpace(r), Mathf::LinearToGammaSpace(g), Mathf::LinearToGammaSpace(b), a};
}

// Only t is limited, so channel values above 1 survive the blend.
Color Color::Lerp(const Color& x, const Color& y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }

Color Color::LerpUnclamped(const Color& x, const Color& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

std::string Color::ToString() const { return Format("RGBA({0:F3}, {1:F3}, {2:F3}, {3:F3})", r, g, b, a); }

bool operator==(const Color& x, const Color& y) { return static_cast<Vector4>(x) == static_cast<Vector4>(y); }

namespace {
// Clamping first keeps the result within 0 to 255 before the narrowing cast; 0.5 becomes 127.5,
// which RoundToInt takes to the even 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(v) * 255.0f)); }
}  // namespace

Color32::Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

std::string Rect::ToString() const {
    return Format("(x:{0:F2}, y:{1:F2}, width:{2:F2}, height:{3:F2})", x, y, width, height);
}

std::string Ray::ToString() const {
    return Format("Origin: {0}, Dir: {1}", origin_.ToString(), direction_.ToString());
}

}  // namespace Platform
