#pragma once
// Delivery of pointer events to interface objects. Tests and the input layer drive one
// pointer through PointerDown, PointerMove and PointerUp at screen points; the event system
// finds the object under the point (the topmost live ray-cast graphic of the highest canvas)
// and raises enter, exit, down, up, click and the drags on the objects that handle them, as
// the engine does. Handlers on one object run in component order.
#include "platform/scene/GameObject.h"
#include "platform/ui/PointerEvents.h"

namespace Platform {

class EventSystem {
public:
    // Pixels a pressed pointer must move before a drag begins.
    static constexpr float kDragThreshold = 10.0f;

    // Raises the event on every live handler component of `target`, in component order;
    // returns whether one handled it.
    static bool Execute(GameObject* target, EventTriggerType type, PointerEventData& data);
    // The target itself, or its nearest parent, that handles the event; null when none.
    static GameObject* GetEventHandler(GameObject* target, EventTriggerType type);
    // Raises the event on GetEventHandler(target); returns that object.
    static GameObject* ExecuteHierarchy(GameObject* target, EventTriggerType type, PointerEventData& data);

    // The object under a screen point, or null; `camera` receives its canvas's event camera.
    static GameObject* Raycast(const Vector2& screenPoint, Camera** camera = nullptr);

    static void PointerDown(const Vector2& screenPoint);
    static void PointerMove(const Vector2& screenPoint);
    static void PointerUp(const Vector2& screenPoint);
    // A press and release at one point.
    static void Click(const Vector2& screenPoint);
    // Turns the engine input's left mouse button and position (or the first touch) into
    // pointer calls; a run with no devices does nothing.
    static void ProcessInput();

    static void ResetForTests();
};

}  // namespace Platform
