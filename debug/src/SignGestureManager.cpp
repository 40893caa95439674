#include "debug/SignGestureManager.h"

#include <algorithm>
#include <cmath>

#include "platform/Input.h"
#include "platform/Screen.h"

namespace VantorEngine {

using Platform::Vector3;

namespace {

// The divisor the recognisers were tuned with: one unit in the last place below float pi.
constexpr float kPi = 3.1415925f;

bool IsZero(const Vector3& v) { return v.sqrMagnitude() < 1e-10f; }

float Degrees(float cosine) { return std::acos(cosine) * 180.0f / kPi; }

}  // namespace

SignGesture::SignGesture(int hitCount_, float turnAngle_, OnRecognition callback)
    : hitCount(hitCount_ - 1),
      turnAngle(180 - turnAngle_),
      callbackFunc(std::move(callback)),
      faultTolerantAngle((180 - turnAngle_) * FAULT_TOLERANT_TURN_RANGE),
      faultTolerantDist(static_cast<float>(std::min(Platform::Screen::width(), Platform::Screen::height())) *
                        FAULT_TOLERANT_SCREEN_RANGE) {}

void SignGesture::Sample(const Vector3& p) {
    if (IsZero(prevPos)) {
        prevPos = p;
        return;
    }
    const Vector3 d = p - prevPos;
    const float len = d.magnitude();
    // Small moves add up from the same point until they pass the threshold.
    if (!(len > faultTolerantDist)) return;
    const Vector3 dir = d / len;
    if (!IsZero(prevDir)) {
        const float bend = std::fabs(Degrees(Vector3::Dot(dir, prevDir)));
        // An undefined angle (a dot product just above 1) counts as bent.
        if (!(bend <= FAULT_TOLERANT_LINE_ANGLE)) {
            turnMode = true;
        } else {
            if (turnMode) {
                turnMode = false;
                const Vector3 old = lineDir[lineIdx];
                lineIdx = lineIdx % 2;
                lineDir[lineIdx] = dir;
                const float turn = Degrees(Vector3::Dot(dir, old));
                const float c = dir.x * old.y - dir.y * old.x;
                if (!(std::fabs(turnAngle - turn) <= faultTolerantAngle)) {
                    curHitCount = 0;
                    badMode = true;
                } else if (prevPlane == 0) {
                    prevPlane = c;
                    ++curHitCount;
                } else if (c * prevPlane > 0) {
                    ++curHitCount;
                }
            }
            lineDir[lineIdx] = (lineDir[lineIdx] + dir).normalized();
        }
    }
    prevPos = p;
    prevDir = dir;
}

void SignGesture::Reset() {
    prevPos = Vector3::zero();
    prevDir = Vector3::zero();
    curHitCount = 0;
    prevPlane = 0;
    lineIdx = 0;
    turnMode = false;
    badMode = false;
}

void SignGesture::Tick() {
    if (Platform::Input::GetMouseButton(0) && !badMode) {
        const Vector3 m = Platform::Input::mousePosition();
        Sample(Vector3(m.x, m.y, 0));
    }
    if (!Platform::Input::GetMouseButtonUp(0)) return;
    const bool recognised = curHitCount == hitCount && callbackFunc;
    const bool clockwise = prevPlane > 0;
    // Reset first: a callback that fails must not leave the press's state behind.
    Reset();
    if (!recognised) return;
    // A copy runs, so a callback that clears the manager does not destroy itself mid-call.
    const OnRecognition callback = callbackFunc;
    callback(clockwise);
}

SignGestureManager& SignGestureManager::Instance() {
    static auto* manager = new SignGestureManager();
    return *manager;
}

void SignGestureManager::Add(int hitCount, int turnAngle, SignGesture::OnRecognition callbackFunc) {
    _gestureList.push_back(std::make_unique<SignGesture>(hitCount, static_cast<float>(turnAngle), std::move(callbackFunc)));
}

void SignGestureManager::Tick() {
    // A recogniser's callback may add recognisers; those start with the next frame.
    const size_t count = _gestureList.size();
    for (size_t i = 0; i < count && i < _gestureList.size(); ++i) _gestureList[i]->Tick();
}

}  // namespace VantorEngine
