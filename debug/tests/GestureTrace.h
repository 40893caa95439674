#pragma once
// Synthetic presses for the sign-gesture recognisers.
#include <cmath>
#include <vector>

#include "debug/SignGestureManager.h"
#include "platform/Input.h"
#include "platform/math/Vector3.h"

namespace TestSupport {

using Platform::Input;
using Platform::Vector3;
using VantorEngine::SignGestureManager;

constexpr float kPi = 3.14159265f;

// A press along strokes of the given headings (degrees, y up), 300 px each, sampled every
// 30 px, then the release: one frame per sample.
class Trace {
public:
    explicit Trace(Vector3 start = Vector3(800, 400, 0)) : at_(start) { points_.push_back(at_); }
    Trace& Stroke(float heading, float length = 300) {
        const Vector3 step(std::cos(heading * kPi / 180) * 30, std::sin(heading * kPi / 180) * 30, 0);
        for (float done = 30; done <= length + 0.01f; done += 30) {
            at_ = at_ + step;
            points_.push_back(at_);
        }
        return *this;
    }
    // Strokes turning by `turn` degrees at each corner (negative: clockwise).
    Trace& Figure(int strokes, float firstHeading, float turn) {
        for (int i = 0; i < strokes; ++i) Stroke(firstHeading + turn * i);
        return *this;
    }
    Trace& Point(Vector3 p) {
        points_.push_back(p);
        return *this;
    }
    void Draw(SignGestureManager& manager) const {
        for (const Vector3& p : points_) {
            Input::SetMousePosition(p);
            Input::SetMouseButton(0, true);
            manager.Tick();
            Input::EndFrame();
        }
        Input::SetMouseButton(0, false);
        manager.Tick();
        Input::EndFrame();
    }

private:
    Vector3 at_;
    std::vector<Vector3> points_;
};

}  // namespace TestSupport
