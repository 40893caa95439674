/*
 * Draws a mirrored beat display: a strip at either end of the visual range, a board between them,
 * and two rows of pointers that run outward from the centre. Update drives it frame by frame: it
 * follows the target, advances strips and board by the delta, then lays out the pointers from one
 * position value. The range is shared state, read by strips, board and pointer formula alike, so
 * Reset or ResetVisualRange has to set it before pointers can show.
 */
#include "encounters/scene/VisualRhythm.h"

#include <algorithm>
#include <cmath>

namespace Client {

using Platform::Space;
using Platform::Vector3;

namespace {

// AttachChild gets only a raw pointer, so the caller has to hold the returned one for as long as
// the child is in use.
template <class T>
std::shared_ptr<T> LoadChild(VantorEngine::Node& parent, const std::string& path) {
    auto child = std::make_shared<T>();
    child->Load(path);
    parent.AttachChild(child.get());
    return child;
}

}  // namespace

VisualRhythm::VisualRhythm(const std::string& stripPath, const std::string& rangePath, const std::string& pointerPath)
    : Node(Platform::GameObject::Create("VisualRhythm"), true) {
    _rightStrip = LoadChild<TintColorGFX>(*this, stripPath);
    _leftStrip = LoadChild<TintColorGFX>(*this, stripPath);
    _rangeBoard = LoadChild<TintColorGFX>(*this, rangePath);
    for (auto& p : _rightPointers) p = LoadChild<TintColorObject>(*this, pointerPath);
    for (auto& p : _leftPointers) p = LoadChild<TintColorObject>(*this, pointerPath);
}

void VisualRhythm::PlaceStrips() {
    _rightStrip->SetPosition(Vector3(_visualRange, 0, 0), Space::Self);
    _leftStrip->SetPosition(Vector3(-_visualRange, 0, 0), Space::Self);
}

void VisualRhythm::Reset(float visualRange, Platform::Transform* followTarget) {
    _followTarget = followTarget;
    ResetVisualRange(visualRange);
}

// Puts the board back to scale 1, the base from which ChangeVisualRange scales in proportion.
void VisualRhythm::ResetVisualRange(float visualRange) {
    _visualRange = visualRange;
    PlaceStrips();
    _rangeBoard->SetScale(Vector3(1, 1, 1));
}

// Scales the board relative to its present size: after a reset at 4, a change to 6 gives 1.5, and
// a further change to 3 gives 3 / 6 * 1.5 = 0.75. The old range is the divisor, so a range that is
// not positive can only be replaced through a reset.
void VisualRhythm::ChangeVisualRange(float visualRange) {
    if (visualRange == _visualRange || !(_visualRange > 0)) return;
    const float old = _visualRange;
    _visualRange = visualRange;
    PlaceStrips();
    _rangeBoard->SetScale(Vector3(visualRange / old * _rangeBoard->GetScale().x, 1, 1));
}

void VisualRhythm::Simulate(float time, bool restart) {
    _rightStrip->RhythmSimulate(time, restart);
    _leftStrip->RhythmSimulate(time, restart);
    _rangeBoard->RhythmSimulate(time, restart);
}

void VisualRhythm::Restart(float startTime, float pointerPos) {
    Simulate(startTime, true);
    PlacePointers(pointerPos);
}

void VisualRhythm::Update(float deltaTime, float pointerPos) {
    // Time passed while inactive is dropped, not caught up later.
    if (!IsActive()) return;
    if (Platform::Transform* target = _followTarget.get()) SetPosition(target->position());
    Simulate(deltaTime, false);
    PlacePointers(pointerPos);
}

void VisualRhythm::PlacePointers(float p) {
    const float range = _visualRange;
    for (int k = 0; k < POINTER_COUNT; ++k) {
        float x = 0, opacity = 0, depth = 1;
        // Without a range every pointer rests at the centre, unseen: the formula divides by it.
        if (range > 0) {
            // Pointer k trails pointer 0 by k ranges. With range 4 and p 5, pointer 0 has b = 5:
            // held at x 4, faded to exp(-4), depth 1. Pointer 1 has b = 1: x 1, opaque, depth 1 -
            // 3 * 0.9 / 4 = 0.325. Pointer 2 has b = -3 and is invisible.
            const float b = p - static_cast<float>(k) * range;
            opacity = b < 0 ? 0.0f : (b <= range ? 1.0f : std::exp(-4.0f * (b - range)));
            x = std::min(b, range);
            const float d = (range - b) * 0.9f / range;
            depth = d > 0 ? 1 - d : 1;
        }
        auto place = [&](TintColorObject& pointer, float px) {
            pointer.SetPosition(Vector3(px, 0, 0), Space::Self);
            pointer.SetScale(Vector3(1, 1, depth));
            // Only alpha is replaced, so the colour from TintPointerColor survives while its alpha
            // lasts until the next placement.
            Platform::Color tint = pointer.GetTintColor();
            tint.a = opacity;
            pointer.SetTintColor(tint);
        };
        place(*_rightPointers[k], x);
        place(*_leftPointers[k], -x);
    }
}

void VisualRhythm::TintRangeColor(const Platform::Color& color) {
    _rightStrip->SetTintColor(color);
    _leftStrip->SetTintColor(color);
    _rangeBoard->SetTintColor(color);
}

void VisualRhythm::TintPointerColor(const Platform::Color& color) {
    for (auto& p : _rightPointers) p->SetTintColor(color);
    for (auto& p : _leftPointers) p->SetTintColor(color);
}

void VisualRhythm::Dispose() {
    // The children unload their clones; the node's object then goes with everything below it.
    _rightStrip->Dispose();
    _leftStrip->Dispose();
    _rangeBoard->Dispose();
    for (auto& p : _rightPointers) p->Dispose();
    for (auto& p : _leftPointers) p->Dispose();
    Node::Dispose();
}

}  // namespace Client
