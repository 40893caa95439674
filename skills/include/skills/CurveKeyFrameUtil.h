#pragma once
// Curves stored in templates as key lists, to and from the platform's key-frame curve keys.
// The tangent mode is an editing aid the curve does not need; it is not carried.
#include <memory>
#include <optional>
#include <vector>

#include "platform/AnimationCurve.h"
#include "staticdata/DataClasses.h"

namespace Client {

class CurveKeyFrameUtil {
public:
    using CurveKeyFrames = StaticData::Array<std::shared_ptr<StaticData::CurveKeyFrame>>;
    using Keyframes = std::optional<std::vector<Platform::Keyframe>>;

    // A missing key reads as the default key.
    static Platform::Keyframe ToKeyframe(const StaticData::CurveKeyFrame* cf);
    static std::shared_ptr<StaticData::CurveKeyFrame> ToCurveKeyFrame(const Platform::Keyframe& f);
    // Null for null.
    static Keyframes ToKeyFrames(const CurveKeyFrames& from);
    static CurveKeyFrames ToCurveKeyFrames(const Keyframes& from);
};

}  // namespace Client
