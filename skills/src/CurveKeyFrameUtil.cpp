/*
 * Converts curve keys between the static data form and the platform form, singly or as whole
 * optional lists, with slopes mapped to tangents.
 */
#include "skills/CurveKeyFrameUtil.h"

namespace Client {

Platform::Keyframe CurveKeyFrameUtil::ToKeyframe(const StaticData::CurveKeyFrame* cf) {
    Platform::Keyframe k;
    // A null key becomes a default Keyframe instead of being dropped, so a converted list keeps
    // its length and positions.
    if (!cf) return k;
    k.time = cf->time;
    k.value = cf->value;
    k.inTangent = cf->inSlope;
    k.outTangent = cf->outSlope;
    k.weightedMode = static_cast<Platform::WeightedMode>(cf->weightedMode);
    k.inWeight = cf->inWeight;
    k.outWeight = cf->outWeight;
    return k;
}

std::shared_ptr<StaticData::CurveKeyFrame> CurveKeyFrameUtil::ToCurveKeyFrame(const Platform::Keyframe& f) {
    auto cf = std::make_shared<StaticData::CurveKeyFrame>();
    cf->time = f.time;
    cf->value = f.value;
    cf->inSlope = f.inTangent;
    cf->outSlope = f.outTangent;
    // ToKeyframe does not carry tangentMode over, so a key converted there and back ends with 0
    // here.
    cf->tangentMode = 0;
    cf->weightedMode = static_cast<int32_t>(f.weightedMode);
    cf->inWeight = f.inWeight;
    cf->outWeight = f.outWeight;
    return cf;
}

CurveKeyFrameUtil::Keyframes CurveKeyFrameUtil::ToKeyFrames(const CurveKeyFrames& from) {
    // An absent list stays absent, distinct from an empty one.
    if (!from) return std::nullopt;
    std::vector<Platform::Keyframe> keys;
    keys.reserve(from->size());
    for (const auto& cf : *from) keys.push_back(ToKeyframe(cf.get()));
    return keys;
}

CurveKeyFrameUtil::CurveKeyFrames CurveKeyFrameUtil::ToCurveKeyFrames(const Keyframes& from) {
    if (!from) return std::nullopt;
    std::vector<std::shared_ptr<StaticData::CurveKeyFrame>> keys;
    keys.reserve(from->size());
    for (const auto& f : *from) keys.push_back(ToCurveKeyFrame(f));
    return keys;
}

}  // namespace Client
