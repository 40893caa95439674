#pragma once
// The layout rectangle of an interface object. It sits beside the object's transform and
// drives the transform's local position: the pivot lands at the anchor reference point in the
// parent's rectangle plus the anchored position. The parent's rectangle is the parent's
// RectTransform's; a root canvas's rectangle is the screen. Nothing is drawn.
//
// Setters re-apply the layout to the object and everything below it. After moving an object
// to another parent, call ForceUpdate. Reads through this class (rect, position, corners) are
// always current.
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace Platform {

class Camera;

class RectTransform : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(const Vector2& v);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(const Vector2& v);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(const Vector2& v);
    Vector2 anchoredPosition() const { return Vector2(anchoredPosition_.x, anchoredPosition_.y); }
    void SetAnchoredPosition(const Vector2& v);
    Vector3 anchoredPosition3D() const { return anchoredPosition_; }
    void SetAnchoredPosition3D(const Vector3& v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const Vector2& v);
    // The lower left and upper right corners relative to their anchors.
    Vector2 offsetMin() const;
    void SetOffsetMin(const Vector2& v);
    Vector2 offsetMax() const;
    void SetOffsetMax(const Vector2& v);
    // Keeps the anchors and gives the rectangle that width or height.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in the object's own space, the pivot at the origin.
    Rect rect() const;
    // The world position of the pivot, after the layout of every parent is applied.
    Vector3 position() const;
    // The corners in world space: lower left, upper left, upper right, lower right.
    void GetWorldCorners(Vector3 corners[4]) const;

    // The RectTransform of the parent object, or null.
    RectTransform* parentRect() const;
    // True when the object holds the outermost canvas of its tree: its rectangle is the screen.
    bool isRootCanvas() const;

    // Re-applies the layout to this object and everything below it.
    void ForceUpdate();

    void Awake() override { ForceUpdate(); }

private:
    void ApplyOwn() const;
    void RefreshChain() const;

    Vector2 anchorMin_ = Vector2(0.5f, 0.5f);
    Vector2 anchorMax_ = Vector2(0.5f, 0.5f);
    Vector2 pivot_ = Vector2(0.5f, 0.5f);
    Vector3 anchoredPosition_;
    Vector2 sizeDelta_ = Vector2(100, 100);
};

// Screen-space helpers of the interface.
struct RectTransformUtility {
    // The point of the rectangle's plane under a screen point, in the rectangle's own space;
    // `camera` is the canvas's camera (null for an overlay canvas). False when the ray misses
    // the plane.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                                   const Camera* camera, Vector2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, const Vector2& screenPoint,
                                             const Camera* camera);
};

}  // namespace Platform
