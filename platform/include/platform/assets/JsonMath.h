#pragma once
// JSON forms of the math types, for component codecs: vectors, quaternions and colours are
// arrays of numbers ([x, y, z], [x, y, z, w], [r, g, b, a]), a rectangle is
// [x, y, width, height]. Reading anything else throws std::invalid_argument.
#include <array>
#include <stdexcept>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "platform/JsonInput.h"
#include "platform/Math.h"

namespace Platform {

namespace detail {
void ReadFloats(const nlohmann::json& j, float* out, size_t count, const char* what);
template <size_t N>
std::array<float, N> Floats(const nlohmann::json& j, const char* what) {
    std::array<float, N> f{};
    ReadFloats(j, f.data(), N, what);
    return f;
}
}  // namespace detail

inline void to_json(nlohmann::json& j, const Vector2& v) { j = {v.x, v.y}; }
inline void to_json(nlohmann::json& j, const Vector3& v) { j = {v.x, v.y, v.z}; }
inline void to_json(nlohmann::json& j, const Vector4& v) { j = {v.x, v.y, v.z, v.w}; }
inline void to_json(nlohmann::json& j, const Quaternion& q) { j = {q.x, q.y, q.z, q.w}; }
inline void to_json(nlohmann::json& j, const Color& c) { j = {c.r, c.g, c.b, c.a}; }
inline void to_json(nlohmann::json& j, const Rect& r) { j = {r.x, r.y, r.width, r.height}; }

inline void from_json(const nlohmann::json& j, Vector2& v) {
    auto f = detail::Floats<2>(j, "Vector2");
    v = Vector2(f[0], f[1]);
}
inline void from_json(const nlohmann::json& j, Vector3& v) {
    auto f = detail::Floats<3>(j, "Vector3");
    v = Vector3(f[0], f[1], f[2]);
}
inline void from_json(const nlohmann::json& j, Vector4& v) {
    auto f = detail::Floats<4>(j, "Vector4");
    v = Vector4(f[0], f[1], f[2], f[3]);
}
inline void from_json(const nlohmann::json& j, Quaternion& q) {
    auto f = detail::Floats<4>(j, "Quaternion");
    q = Quaternion(f[0], f[1], f[2], f[3]);
}
inline void from_json(const nlohmann::json& j, Color& c) {
    auto f = detail::Floats<4>(j, "Color");
    c = Color(f[0], f[1], f[2], f[3]);
}
inline void from_json(const nlohmann::json& j, Rect& r) {
    auto f = detail::Floats<4>(j, "Rect");
    r = Rect(f[0], f[1], f[2], f[3]);
}

// The value of `key` when present, else `fallback`; a present value of the wrong form throws,
// and so does a number an integer field cannot hold.
template <class T>
T JsonField(const nlohmann::json& object, const char* key, T fallback) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return fallback;
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        if (it->is_number()) {
            if (auto v = JsonInteger<T>(*it)) return *v;
            throw std::out_of_range("\"" + std::string(key) + "\" is out of range: " + it->dump());
        }
    }
    return it->template get<T>();
}

}  // namespace Platform
