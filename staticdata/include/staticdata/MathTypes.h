#pragma once
// The value kinds of the static data are the platform's math types. This header is the one
// place that names them, so the data classes only ever say StaticData::Vector3 and friends.
//
// STOPGAP: the platform math header has not landed yet. Until it does, minimal plain structs
// stand in under the same names. To switch over, include the platform header here and replace
// the structs below with
//     using Vector2 = Platform::Vector2;  (and Vector3, Vector4, Quaternion, Color)
// The static data only needs public float members x, y(, z, w) and r, g, b, a.

namespace StaticData {

struct Vector2 {
    float x = 0, y = 0;
    bool operator==(const Vector2&) const = default;
};
struct Vector3 {
    float x = 0, y = 0, z = 0;
    bool operator==(const Vector3&) const = default;
};
struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    bool operator==(const Vector4&) const = default;
};
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 0;
    bool operator==(const Quaternion&) const = default;
};
struct Color {
    float r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Color&) const = default;
};

}  // namespace StaticData
