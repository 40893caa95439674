#pragma once
// Hidden sign gestures: a figure of straight strokes joined by corners of one angle, drawn in
// one press of the primary pointer (mouse button 0). When the pointer is lifted after exactly
// the right number of corners turning the same way, the callback runs with the turning sense.
#include <functional>
#include <memory>
#include <vector>

#include "platform/math/Vector3.h"

namespace VantorEngine {

class SignGesture {
public:
    using OnRecognition = std::function<void(bool clockwise)>;

    static constexpr float FAULT_TOLERANT_LINE_ANGLE = 20.0f;
    static constexpr float FAULT_TOLERANT_TURN_RANGE = 0.32f;
    static constexpr float FAULT_TOLERANT_SCREEN_RANGE = 0.02f;

    // `hitCount` strokes with `turnAngle` degrees between two strokes at a corner.
    SignGesture(int hitCount, float turnAngle, OnRecognition callbackFunc);

    // One frame of recognition from the engine input.
    void Tick();

    int hitCount;
    float turnAngle;
    OnRecognition callbackFunc;
    float faultTolerantAngle;
    float faultTolerantDist;
    int curHitCount = 0;
    Platform::Vector3 prevPos;
    Platform::Vector3 prevDir;
    Platform::Vector3 lineDir[2];
    float prevPlane = 0;
    int lineIdx = 0;
    bool turnMode = false;
    bool badMode = false;

private:
    void Sample(const Platform::Vector3& p);
    void Reset();
};

class SignGestureManager {
public:
    static SignGestureManager& Instance();

    void Add(int hitCount, int turnAngle, SignGesture::OnRecognition callbackFunc);
    // Ticks every recogniser in the order they were added.
    void Tick();
    void Clear() { _gestureList.clear(); }
    size_t count() const { return _gestureList.size(); }
    const SignGesture& at(size_t i) const { return *_gestureList[i]; }

private:
    SignGestureManager() { _gestureList.reserve(16); }
    // Held apart, so a callback that adds a recogniser leaves the running one in place.
    std::vector<std::unique_ptr<SignGesture>> _gestureList;
};

}  // namespace VantorEngine
