#pragma once
// The beat indicator on the floor around the role: two tinted strips at plus and minus the
// visual range, a range board between them, and two pointers a side that run from the centre
// to the strips with the music. The scripts create it, hand it the pointer position every
// frame and dispose of it.
#include <array>
#include <memory>
#include <string>

#include "assets/scene/Node.h"
#include "encounters/scene/LiveInstances.h"
#include "encounters/scene/TintColorObject.h"
#include "platform/scene/Transform.h"

namespace Client {

class VisualRhythm : public VantorEngine::Node, public LiveInstances<VisualRhythm> {
public:
    static constexpr int POINTER_COUNT = 2;

    // A new object "VisualRhythm" with, as children: right strip, left strip (`stripPath`),
    // range board (`rangePath`), the right pointers, then the left pointers (`pointerPath`).
    VisualRhythm(const std::string& stripPath, const std::string& rangePath, const std::string& pointerPath);

    void Reset(float visualRange, Platform::Transform* followTarget);
    void ResetVisualRange(float visualRange);
    // Moves the strips and stretches the board; only from a stored range above 0.
    void ChangeVisualRange(float visualRange);
    void Restart(float startTime, float pointerPos);
    // While the node is active: follows the target, advances the strips and the board, places
    // the pointers.
    void Update(float deltaTime, float pointerPos);
    void TintRangeColor(const Platform::Color& color);
    void TintPointerColor(const Platform::Color& color);
    void Dispose() override;

    float visualRange() const { return _visualRange; }
    const std::shared_ptr<TintColorGFX>& leftStrip() const { return _leftStrip; }
    const std::shared_ptr<TintColorGFX>& rightStrip() const { return _rightStrip; }
    const std::shared_ptr<TintColorGFX>& rangeBoard() const { return _rangeBoard; }
    const std::array<std::shared_ptr<TintColorObject>, POINTER_COUNT>& leftPointers() const { return _leftPointers; }
    const std::array<std::shared_ptr<TintColorObject>, POINTER_COUNT>& rightPointers() const { return _rightPointers; }

private:
    void PlaceStrips();
    void PlacePointers(float pointerPos);
    void Simulate(float time, bool restart);

    float _visualRange = 0;
    Platform::Handle<Platform::Transform> _followTarget;
    std::shared_ptr<TintColorGFX> _leftStrip;
    std::shared_ptr<TintColorGFX> _rightStrip;
    std::shared_ptr<TintColorGFX> _rangeBoard;
    std::array<std::shared_ptr<TintColorObject>, POINTER_COUNT> _leftPointers;
    std::array<std::shared_ptr<TintColorObject>, POINTER_COUNT> _rightPointers;
};

}  // namespace Client
