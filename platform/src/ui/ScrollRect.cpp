/*
 * Scrolls a content rectangle within a view by changing the content's anchored position. A drag
 * compares the pointer, in the view's space, with the point and content position saved when it
 * began. ClampOffset works out the shift that keeps the view covered; it is applied during a drag
 * for Clamped, at its end for Elastic, and from LateUpdate outside drags unless movement is
 * Unrestricted. Actual changes of position raise onValueChanged.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>

#include "platform/scene/GameObject.h"

namespace Platform {

namespace {

float Get(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
void Set(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }
float Min(const Rect& r, int axis) { return axis == 0 ? r.xMin() : r.yMin(); }
float Max(const Rect& r, int axis) { return axis == 0 ? r.xMax() : r.yMax(); }
float Size(const Rect& r, int axis) { return axis == 0 ? r.width : r.height; }

}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.Get(this)) return v;
    return GetComponent<RectTransform>();
}

// Gives both rectangles in the view's space so that they can be compared. All four corners are
// needed, since content rotated against the view has its extremes at any of them.
bool ScrollRect::Bounds(Rect& contentBounds, Rect& viewBounds) const {
    RectTransform* view = viewRect();
    RectTransform* c = contentRect();
    if (!view || !c) return false;
    viewBounds = view->rect();
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    Vector2 lo(1e30f, 1e30f), hi(-1e30f, -1e30f);
    for (const Vector3& w : corners) {
        const Vector3 p = view->transform()->InverseTransformPoint(w);
        lo = Vector2(std::min(lo.x, p.x), std::min(lo.y, p.y));
        hi = Vector2(std::max(hi.x, p.x), std::max(hi.y, p.y));
    }
    contentBounds = Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
    return true;
}

// Returns the shift in view space. With a view of 0 to 100, content at 20 to 320 gives -20 and
// content at -250 to 50 gives 50. An axis that is switched off stays at zero.
Vector2 ScrollRect::ClampOffset(const Rect& cb, const Rect& vb) const {
    Vector2 offset;
    const RectTransform* c = contentRect();
    const Vector2 pivot = c ? c->pivot() : Vector2(0.5f, 0.5f);
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        float lo = Min(cb, axis), hi = Max(cb, axis);
        // Content smaller than the view is held at its pivot's side, as if it had the view's size.
        const float excess = Size(vb, axis) - Size(cb, axis);
        // For content at 0 to 40 in a view of 0 to 100 with pivot 1, the excess of 60 widens it to
        // -60 to 40. The shift is then 60 and the content ends flush with the upper side.
        if (excess > 0) {
            lo -= excess * Get(pivot, axis);
            hi += excess * (1 - Get(pivot, axis));
        }
        if (lo > Min(vb, axis)) Set(offset, axis, Min(vb, axis) - lo);
        else if (hi < Max(vb, axis)) Set(offset, axis, Max(vb, axis) - hi);
    }
    return offset;
}

void ScrollRect::ClampContent() {
    Rect cb, vb;
    if (!Bounds(cb, vb)) return;
    const Vector2 offset = ClampOffset(cb, vb);
    if (offset == Vector2::zero()) return;
    // From the view's space into the space the content's anchored position lives in.
    RectTransform* c = contentRect();
    const Vector3 world = viewRect()->transform()->TransformVector(Vector3(offset.x, offset.y, 0));
    Transform* parent = c->transform()->parent();
    // Converted as a vector, not a point, so the parent's position does not leak into the shift.
    const Vector3 local = parent ? parent->InverseTransformVector(world) : world;
    SetContentAnchoredPosition(c->anchoredPosition() + Vector2(local.x, local.y));
}

// 0 means the lower edges meet and 1 the upper ones. A view of 0 to 100 over content of -50 to 250
// hides 200 and gives 50 / 200 = 0.25. Content that fits gives 0, which also avoids dividing by
// zero.
float ScrollRect::Normalized(int axis) const {
    Rect cb, vb;
    if (!Bounds(cb, vb)) return 0;
    const float hidden = Size(cb, axis) - Size(vb, axis);
    if (hidden <= 1e-4f) return 0;
    return (Min(vb, axis) - Min(cb, axis)) / hidden;
}

// Inverts Normalized: 0.25 in that example wants the content's lower edge at -50. It sets the
// position directly, so it also moves an axis that is switched off for dragging.
void ScrollRect::SetNormalized(int axis, float value) {
    Rect cb, vb;
    if (!Bounds(cb, vb)) return;
    const float hidden = Size(cb, axis) - Size(vb, axis);
    const float wanted = Min(vb, axis) - value * hidden;
    Vector2 offset;
    Set(offset, axis, wanted - Min(cb, axis));
    RectTransform* c = contentRect();
    const Vector3 world = viewRect()->transform()->TransformVector(Vector3(offset.x, offset.y, 0));
    Transform* parent = c->transform()->parent();
    const Vector3 local = parent ? parent->InverseTransformVector(world) : world;
    const Vector2 p = c->anchoredPosition() + Vector2(local.x, local.y);
    if (p != c->anchoredPosition()) {
        c->SetAnchoredPosition(p);
        onValueChanged_.Invoke(normalizedPosition());
    }
}

float ScrollRect::horizontalNormalizedPosition() const { return Normalized(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalized(0, value); }
float ScrollRect::verticalNormalizedPosition() const { return Normalized(1); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalized(1, value); }

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = contentRect();
    if (!c) return;
    const Vector2 now = c->anchoredPosition();
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    // Without this check listeners would be called even when nothing moved.
    if (position == now) return;
    c->SetAnchoredPosition(position);
    onValueChanged_.Invoke(normalizedPosition());
}

void ScrollRect::LateUpdate() {
    if (!dragging_ && movementType != MovementType::Unrestricted) ClampContent();
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    RectTransform* c = contentRect();
    if (!isActiveAndEnabled() || !c) return;
    // If the pointer cannot be mapped, dragging_ stays false and the later drag events are
    // ignored.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position,
                                                                  eventData.pressEventCamera, pointerStartLocal_))
        return;
    dragging_ = true;
    contentStartPosition_ = c->anchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || !isActiveAndEnabled()) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position,
                                                                  eventData.pressEventCamera, local))
        return;
    // Computed from the saved start instead of adding up deltas, so a clamp in between does not
    // make the content drift away from the pointer.
    SetContentAnchoredPosition(contentStartPosition_ + (local - pointerStartLocal_));
    if (movementType == MovementType::Clamped) ClampContent();
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    if (!dragging_) return;
    dragging_ = false;
    if (movementType == MovementType::Elastic) ClampContent();
}

}  // namespace Platform
