#pragma once
// Pointer events of the interface and the handler interfaces that receive them.
//
// The event ids (EventTriggerType) are the numbers scripts pass to event-trigger entries:
//   0 PointerEnter   1 PointerExit   2 PointerDown   3 PointerUp   4 PointerClick
//   5 Drag           6 Drop          7 Scroll        8 UpdateSelected
//   9 Select        10 Deselect     11 Move         12 InitializePotentialDrag
//  13 BeginDrag     14 EndDrag      15 Submit       16 Cancel
// The event system delivers the pointer kinds (enter, exit, down, up, click, the drags); the
// others exist for entries that scripts add and code raises.
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace Platform {

class Camera;
class GameObject;

enum class EventTriggerType : int {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    Drop = 6,
    Scroll = 7,
    UpdateSelected = 8,
    Select = 9,
    Deselect = 10,
    Move = 11,
    InitializePotentialDrag = 12,
    BeginDrag = 13,
    EndDrag = 14,
    Submit = 15,
    Cancel = 16,
};

// What one pointer did, as handlers see it; positions are screen pixels.
struct PointerEventData {
    Vector2 position;
    // Movement since the last event of this pointer.
    Vector2 delta;
    Vector2 pressPosition;
    // The camera of the canvas that was pressed (null for an overlay canvas).
    Camera* pressEventCamera = nullptr;
    // The object under the pointer when the event was raised.
    GameObject* pointerCurrentRaycast = nullptr;
    GameObject* pointerPress = nullptr;
    GameObject* pointerDrag = nullptr;
    bool dragging = false;
    bool used = false;
    // Set by a handler that takes the event.
    void Use() { used = true; }
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace Platform
