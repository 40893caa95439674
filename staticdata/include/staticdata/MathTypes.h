#pragma once
// The value kinds of the static data are the platform's math types. This header is the one
// place that names them, so the data classes only ever say StaticData::Vector3 and friends.
// The platform's equality of vectors is approximate; codecs and record comparison look at the
// components themselves.
#include "platform/Math.h"

namespace StaticData {

using Vector2 = Platform::Vector2;
using Vector3 = Platform::Vector3;
using Vector4 = Platform::Vector4;
using Quaternion = Platform::Quaternion;
using Color = Platform::Color;

}  // namespace StaticData
