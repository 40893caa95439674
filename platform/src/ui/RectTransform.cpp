/*
 * Derives a rectangle's size from its parent's size and its own anchors, and writes the resulting
 * position into the object's Transform. The setters store a value and call ForceUpdate, which
 * pushes positions down to child rectangles. World-space readers go the other way and first
 * reapply the chain from the root. Size is not stored: rect() works it out on each call, up to a
 * root canvas, which takes the screen's size. The utility functions at the end map a screen point
 * onto a rectangle's plane by intersecting a ray with it.
 */
#include "platform/ui/RectTransform.h"

#include <vector>

#include "platform/Screen.h"
#include "platform/math/Ray.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"

namespace Platform {

namespace {

Vector2 Mul(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

void RectTransform::SetAnchorMin(const Vector2& v) {
    anchorMin_ = v;
    ForceUpdate();
}
void RectTransform::SetAnchorMax(const Vector2& v) {
    anchorMax_ = v;
    ForceUpdate();
}
void RectTransform::SetPivot(const Vector2& v) {
    pivot_ = v;
    ForceUpdate();
}
void RectTransform::SetAnchoredPosition(const Vector2& v) {
    anchoredPosition_ = Vector3(v.x, v.y, anchoredPosition_.z);
    ForceUpdate();
}
void RectTransform::SetAnchoredPosition3D(const Vector3& v) {
    anchoredPosition_ = v;
    ForceUpdate();
}
void RectTransform::SetSizeDelta(const Vector2& v) {
    sizeDelta_ = v;
    ForceUpdate();
}

// The offsets are the lower and upper corners relative to the anchors. With anchored x 10, width
// delta 100 and pivot 0.5, offsetMin.x is -40 and offsetMax.x is 60.
Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(sizeDelta_, pivot_); }
Vector2 RectTransform::offsetMax() const { return anchoredPosition() + Mul(sizeDelta_, Vector2::one() - pivot_); }

// Moves the lower corner and keeps offsetMax. Taking that -40 to -20 gives offset 20, width delta
// 80 and anchored x 20, and 20 + 80 * 0.5 is still 60.
void RectTransform::SetOffsetMin(const Vector2& v) {
    const Vector2 offset = v - offsetMin();
    sizeDelta_ = sizeDelta_ - offset;
    const Vector2 p = anchoredPosition() + Mul(offset, Vector2::one() - pivot_);
    anchoredPosition_ = Vector3(p.x, p.y, anchoredPosition_.z);
    ForceUpdate();
}

void RectTransform::SetOffsetMax(const Vector2& v) {
    const Vector2 offset = v - offsetMax();
    sizeDelta_ = sizeDelta_ + offset;
    const Vector2 p = anchoredPosition() + Mul(offset, pivot_);
    anchoredPosition_ = Vector3(p.x, p.y, anchoredPosition_.z);
    ForceUpdate();
}

// Inverts the size formula of rect(): in a parent 200 wide with anchors 0 and 1, asking for 150
// stores a width delta of -50.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    RectTransform* parent = parentRect();
    const Rect pr = parent ? parent->rect() : Rect();
    if (axis == Axis::Horizontal) sizeDelta_.x = size - pr.width * (anchorMax_.x - anchorMin_.x);
    else sizeDelta_.y = size - pr.height * (anchorMax_.y - anchorMin_.y);
    ForceUpdate();
}

RectTransform* RectTransform::parentRect() const {
    Transform* t = transform();
    Transform* p = t ? t->parent() : nullptr;
    return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

bool RectTransform::isRootCanvas() const {
    GameObject* go = gameObject();
    Canvas* own = go ? go->GetComponent<Canvas>() : nullptr;
    return own && Canvas::RootOf(go) == own;
}

// The result is relative to the pivot: width 100 with pivot 0.25 spans x from -25 to 75. A root
// canvas ignores its own anchors and size delta.
Rect RectTransform::rect() const {
    Vector2 size;
    if (isRootCanvas()) {
        size = Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    } else {
        RectTransform* parent = parentRect();
        const Rect pr = parent ? parent->rect() : Rect();
        size = Mul(anchorMax_ - anchorMin_, Vector2(pr.width, pr.height)) + sizeDelta_;
    }
    return Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
}

void RectTransform::ApplyOwn() const {
    Transform* t = transform();
    if (!t) return;
    if (isRootCanvas()) {
        // An overlay canvas spans the screen with world units of one pixel.
        const Canvas* canvas = gameObject()->GetComponent<Canvas>();
        if (canvas->renderMode == RenderMode::ScreenSpaceOverlay) {
            const Rect r = rect();
            // rect() starts at minus pivot times size, so negating it puts the lower-left corner
            // at the world origin. A 1920 pixel screen with pivot 0.5 gives x 960. In other render
            // modes the canvas keeps its position.
            t->SetPosition(Vector3(-r.x, -r.y, 0));
        }
        return;
    }
    RectTransform* parent = parentRect();
    const Rect pr = parent ? parent->rect() : Rect();
    const Vector2 size(pr.width, pr.height);
    const Vector2 origin(pr.x, pr.y);
    const Vector2 minPoint = origin + Mul(anchorMin_, size);
    const Vector2 maxPoint = origin + Mul(anchorMax_, size);
    // The anchored position is measured from a point between the two anchors, weighted by the
    // pivot. Anchor points at -100 and 100 with pivot 0.25 give -75 + 25 = -50.
    const Vector2 ref = Mul(minPoint, Vector2::one() - pivot_) + Mul(maxPoint, pivot_);
    t->SetLocalPosition(Vector3(ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, anchoredPosition_.z));
}

// Reapplies the ancestors as well, because the screen size or a canvas's render mode can change
// without any setter here being called.
void RectTransform::RefreshChain() const {
    std::vector<const RectTransform*> chain;
    for (const RectTransform* r = this; r; r = r->parentRect()) chain.push_back(r);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->ApplyOwn();
}

// Descends only through children that have a RectTransform, matching parentRect(), which looks no
// further than the direct parent.
void RectTransform::ForceUpdate() {
    ApplyOwn();
    Transform* t = transform();
    if (!t) return;
    for (Transform* child : t->children())
        if (auto* r = child->gameObject()->GetComponent<RectTransform>()) r->ForceUpdate();
}

Vector3 RectTransform::position() const {
    RefreshChain();
    return transform()->position();
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    RefreshChain();
    const Rect r = rect();
    const Transform* t = transform();
    corners[0] = t->TransformPoint(Vector3(r.xMin(), r.yMin(), 0));
    corners[1] = t->TransformPoint(Vector3(r.xMin(), r.yMax(), 0));
    corners[2] = t->TransformPoint(Vector3(r.xMax(), r.yMax(), 0));
    corners[3] = t->TransformPoint(Vector3(r.xMax(), r.yMin(), 0));
}

// Leaves localPoint untouched when it returns false.
bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
    if (!rect || !rect->transform()) return false;
    // position() refreshes the chain, so it must come before the transform is used below.
    const Vector3 planePoint = rect->position();
    const Transform* t = rect->transform();
    const Vector3 normal = t->forward();
    // Without a camera, screen pixels are world units seen straight along +z.
    const Ray ray = camera ? camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0))
                           : Ray(Vector3(screenPoint.x, screenPoint.y, planePoint.z - 1), Vector3::forward());
    const float denom = Vector3::Dot(ray.direction(), normal);
    // The ray runs parallel to the plane, and the division below would blow up.
    if (Mathf::Abs(denom) < 1e-6f) return false;
    const float distance = Vector3::Dot(planePoint - ray.origin(), normal) / denom;
    // A hit behind the camera does not count. Without a camera the ray's start is arbitrary, so a
    // negative distance is accepted.
    if (camera && distance < 0) return false;
    const Vector3 local = t->InverseTransformPoint(ray.GetPoint(distance));
    localPoint = Vector2(local.x, local.y);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, const Vector2& screenPoint,
                                                        const Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    const Rect r = rect->rect();
    // Edges are inclusive, so a point on the border shared by two rectangles is inside both.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace Platform
