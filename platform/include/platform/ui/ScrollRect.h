#pragma once
// A scroll view: dragging moves its content rectangle inside the viewport along the enabled
// axes. Clamped views keep the content over the viewport while dragging; elastic ones are
// brought back when the drag ends; unrestricted ones never are. Outside a drag, a restricted
// view brings a content moved by code back at the late update. There is no inertia: the
// content stops where the drag leaves it.
#include "platform/Behaviour.h"
#include "platform/math/Vector2.h"
#include "platform/scene/SceneRef.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEvent.h"

namespace Platform {

class ScrollRect : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    ScrollRect() = default;
    // Run-time listeners are not copied.
    ScrollRect(const ScrollRect& other)
        : Behaviour(other),
          content(other.content),
          viewport(other.viewport),
          horizontal(other.horizontal),
          vertical(other.vertical),
          movementType(other.movementType) {}

    SceneRef<RectTransform> content;
    // The visible area; the scroll view's own rectangle when unset.
    SceneRef<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;

    RectTransform* contentRect() const { return content.Get(this); }
    RectTransform* viewRect() const;

    // 0 when the content's left (bottom) edge is on the viewport's, 1 when its right (top)
    // edge is; 0 when the content is no larger than the viewport.
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }

    // Runs with the normalised position whenever the content moved.
    UIEvent<Vector2>& onValueChanged() { return onValueChanged_; }

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    bool dragging() const { return dragging_; }

    // Moves the content to the nearest place where it covers the viewport (on enabled axes).
    void ClampContent();
    // Outside a drag, a restricted view keeps its content over the viewport.
    void LateUpdate() override;

    void RemapReferences(const CloneMap& map) override {
        content.Remap(map);
        viewport.Remap(map);
    }

protected:
    void SetContentAnchoredPosition(Vector2 position);

private:
    // The content's and the viewport's bounds in the viewport's space.
    bool Bounds(Rect& contentBounds, Rect& viewBounds) const;
    Vector2 ClampOffset(const Rect& contentBounds, const Rect& viewBounds) const;
    void SetNormalized(int axis, float value);
    float Normalized(int axis) const;

    bool dragging_ = false;
    Vector2 pointerStartLocal_;
    Vector2 contentStartPosition_;
    UIEvent<Vector2> onValueChanged_;
};

}  // namespace Platform
