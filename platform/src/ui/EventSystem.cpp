/*
 * Turns touch or mouse input into pointer events on scene objects. A move raycasts the live
 * graphics, shifts the hover and drives a running drag; a press picks the object that owns the
 * click and the one that owns the drag; a release ends both. One process-wide Pointer record
 * carries this from call to call, so a release without an earlier press does nothing. Handlers may
 * destroy objects, so the record holds handles, and targets are fetched from them again after
 * events have run.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <vector>

#include "platform/Input.h"
#include "platform/scene/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

namespace {

// Whether a component handles that event type; with `data`, it is called as well.
template <class H, class M>
bool Call(Component* c, PointerEventData* data, M method) {
    auto* h = dynamic_cast<H*>(c);
    if (h && data) (h->*method)(*data);
    return h != nullptr;
}

// With null data this only tests by cast whether the component has the interface. Handles and
// Execute therefore share one table and cannot disagree on what counts as a handler. A type
// without a case here has no handler.
bool Deliver(Component* c, EventTriggerType type, PointerEventData* data) {
    switch (type) {
        case EventTriggerType::PointerEnter: return Call<IPointerEnterHandler>(c, data, &IPointerEnterHandler::OnPointerEnter);
        case EventTriggerType::PointerExit: return Call<IPointerExitHandler>(c, data, &IPointerExitHandler::OnPointerExit);
        case EventTriggerType::PointerDown: return Call<IPointerDownHandler>(c, data, &IPointerDownHandler::OnPointerDown);
        case EventTriggerType::PointerUp: return Call<IPointerUpHandler>(c, data, &IPointerUpHandler::OnPointerUp);
        case EventTriggerType::PointerClick: return Call<IPointerClickHandler>(c, data, &IPointerClickHandler::OnPointerClick);
        case EventTriggerType::BeginDrag: return Call<IBeginDragHandler>(c, data, &IBeginDragHandler::OnBeginDrag);
        case EventTriggerType::Drag: return Call<IDragHandler>(c, data, &IDragHandler::OnDrag);
        case EventTriggerType::EndDrag: return Call<IEndDragHandler>(c, data, &IEndDragHandler::OnEndDrag);
        default: return false;
    }
}

// Applies the same active-and-enabled filter as Execute, so a disabled component neither claims an
// event nor hides a handler further up the hierarchy.
bool Handles(const GameObject* go, EventTriggerType type) {
    for (Component* c : go->components())
        if (c->isActiveAndEnabled() && Deliver(c, type, nullptr)) return true;
    return false;
}

// Sibling indices from the root: a later key is drawn over an earlier one.
std::vector<int> DrawKey(const GameObject* go) {
    // Vectors compare element by element, so the root's index must come first. {0,2} < {0,2,1}
    // puts a child over its parent, and {0,2,1} < {0,3} puts a later sibling over the whole
    // earlier subtree.
    std::vector<int> key;
    for (const Transform* t = go->transform(); t; t = t->parent()) key.push_back(t->GetSiblingIndex());
    std::reverse(key.begin(), key.end());
    return key;
}

// State of the single pointer. PointerDown sets press and drag and PointerUp clears them; they may
// be different objects, as with a button inside a scrolled list. The dragging flag turns true only
// once the pointer has left the threshold around pressPosition.
struct Pointer {
    bool pressed = false;
    bool dragging = false;
    Vector2 position;
    Vector2 pressPosition;
    Camera* pressCamera = nullptr;
    Handle<GameObject> hovered;
    Handle<GameObject> press;
    Handle<GameObject> drag;
};

Pointer& State() {
    // Allocated once and not deleted, so no destructor runs at exit and the record stays usable
    // during static destruction.
    static auto* p = new Pointer();
    return *p;
}

PointerEventData MakeData(const Pointer& p, GameObject* current, const Vector2& delta) {
    PointerEventData d;
    d.position = p.position;
    d.delta = delta;
    d.pressPosition = p.pressPosition;
    d.pressEventCamera = p.pressCamera;
    d.pointerCurrentRaycast = current;
    d.pointerPress = p.press.get();
    d.pointerDrag = p.drag.get();
    d.dragging = p.dragging;
    return d;
}

// Exit on the old chain and enter on the new one, up to their common ancestor.
void Hover(Pointer& p, GameObject* now, const Vector2& delta) {
    GameObject* before = p.hovered.get();
    if (before == now) return;
    // Stored before handlers run, so a nested move onto the same object returns early instead of
    // sending the events twice.
    p.hovered = now;
    PointerEventData d = MakeData(p, now, delta);
    // Moving from A/B to A/C exits B and enters C, while A gets neither event. If the old object
    // is gone, before is null: no exit is sent and the enter events run up to the root.
    for (Transform* t = before ? before->transform() : nullptr; t; t = t->parent()) {
        if (now && now->transform()->IsChildOf(t)) break;
        EventSystem::Execute(t->gameObject(), EventTriggerType::PointerExit, d);
    }
    for (Transform* t = now ? now->transform() : nullptr; t; t = t->parent()) {
        if (before && before->transform()->IsChildOf(t)) break;
        EventSystem::Execute(t->gameObject(), EventTriggerType::PointerEnter, d);
    }
}

}  // namespace

bool EventSystem::Execute(GameObject* target, EventTriggerType type, PointerEventData& data) {
    if (!target) return false;
    Handle<GameObject> alive(target);
    // Works on a copy of handles because a handler may add or remove components, or destroy the
    // target, while the loop runs. A component that has gone is skipped, and the loop stops when
    // the target itself has gone.
    std::vector<Handle<Component>> components(target->components().begin(), target->components().end());
    bool handled = false;
    for (const auto& h : components) {
        if (!alive) break;
        Component* c = h.get();
        if (c && c->isActiveAndEnabled() && Deliver(c, type, &data)) handled = true;
    }
    return handled;
}

GameObject* EventSystem::GetEventHandler(GameObject* target, EventTriggerType type) {
    for (Transform* t = target ? target->transform() : nullptr; t; t = t->parent())
        if (Handles(t->gameObject(), type)) return t->gameObject();
    return nullptr;
}

// The event goes to the nearest handler only and does not travel further up. The return value is
// the handler chosen.
GameObject* EventSystem::ExecuteHierarchy(GameObject* target, EventTriggerType type, PointerEventData& data) {
    GameObject* handler = GetEventHandler(target, type);
    if (handler) Execute(handler, type, data);
    return handler;
}

GameObject* EventSystem::Raycast(const Vector2& screenPoint, Camera** camera) {
    GameObject* best = nullptr;
    Camera* bestCamera = nullptr;
    int bestOrder = 0;
    std::vector<int> bestKey;
    for (Graphic* g : Graphic::Live()) {
        if (!g->raycastTarget) continue;
        GameObject* go = g->gameObject();
        Canvas* canvas = Canvas::RootOf(go);
        auto* rect = go->GetComponent<RectTransform>();
        if (!canvas || !rect || !canvas->isActiveAndEnabled()) continue;
        Camera* cam = canvas->eventCamera();
        if (!RectTransformUtility::RectangleContainsScreenPoint(rect, screenPoint, cam)) continue;
        std::vector<int> key = DrawKey(go);
        // Sorting order decides first, then the draw key: order 1 with key {0} beats order 0 with
        // key {5,2}. On a full tie the graphic later in the live list wins.
        if (best && (canvas->sortingOrder < bestOrder || (canvas->sortingOrder == bestOrder && key < bestKey))) continue;
        best = go;
        bestCamera = cam;
        bestOrder = canvas->sortingOrder;
        bestKey = std::move(key);
    }
    if (camera) *camera = bestCamera;
    return best;
}

void EventSystem::PointerMove(const Vector2& screenPoint) {
    Pointer& p = State();
    const Vector2 delta = screenPoint - p.position;
    p.position = screenPoint;
    GameObject* current = Raycast(screenPoint);
    Hover(p, current, delta);
    GameObject* drag = p.drag.get();
    if (!p.pressed || !drag) return;
    // Distance is taken from the press point, not from the last position, so many small moves add
    // up to a drag. The move that crosses the threshold sends BeginDrag and then Drag.
    if (!p.dragging && Vector2::Distance(screenPoint, p.pressPosition) >= kDragThreshold) {
        p.dragging = true;
        PointerEventData d = MakeData(p, current, delta);
        Execute(drag, EventTriggerType::BeginDrag, d);
    }
    if (p.dragging && delta != Vector2::zero()) {
        PointerEventData d = MakeData(p, current, delta);
        // Fetched again because the BeginDrag handler may have destroyed the object.
        if (GameObject* g = p.drag.get()) Execute(g, EventTriggerType::Drag, d);
    }
}

void EventSystem::PointerDown(const Vector2& screenPoint) {
    Pointer& p = State();
    // A second press without a release first closes the old one at its last position, so its
    // handlers still get their up and end-drag events.
    if (p.pressed) PointerUp(p.position);
    // Runs while pressed is still false, so this move updates the hover but cannot start a drag.
    PointerMove(screenPoint);
    Camera* cam = nullptr;
    GameObject* current = Raycast(screenPoint, &cam);
    p.pressed = true;
    p.dragging = false;
    p.pressPosition = screenPoint;
    p.pressCamera = cam;
    p.press = nullptr;
    p.drag = nullptr;
    PointerEventData d = MakeData(p, current, Vector2::zero());
    GameObject* pressed = ExecuteHierarchy(current, EventTriggerType::PointerDown, d);
    // An object that handles clicks but not presses must still be recorded, or PointerUp would
    // have nothing to click.
    if (!pressed) pressed = GetEventHandler(current, EventTriggerType::PointerClick);
    p.press = pressed;
    p.drag = GetEventHandler(current, EventTriggerType::Drag);
}

void EventSystem::PointerUp(const Vector2& screenPoint) {
    Pointer& p = State();
    if (!p.pressed) return;
    // Runs while pressed is still true, so a release far from the press can itself begin the drag
    // and send its last Drag.
    PointerMove(screenPoint);
    GameObject* current = Raycast(screenPoint);
    PointerEventData d = MakeData(p, current, Vector2::zero());
    GameObject* press = p.press.get();
    if (press) Execute(press, EventTriggerType::PointerUp, d);
    // A drag taken by another object than the pressed one ends the press's claim to a click.
    const bool eligible = !p.dragging || p.drag.get() == press;
    // The click needs the release to resolve to the same handler as the press, so sliding off a
    // button before letting go cancels it.
    if (press && eligible && GetEventHandler(current, EventTriggerType::PointerClick) == press) {
        if (GameObject* g = p.press.get()) Execute(g, EventTriggerType::PointerClick, d);
    }
    if (p.dragging)
        if (GameObject* g = p.drag.get()) Execute(g, EventTriggerType::EndDrag, d);
    p.pressed = false;
    p.dragging = false;
    p.press = nullptr;
    p.drag = nullptr;
    p.pressCamera = nullptr;
}

void EventSystem::Click(const Vector2& screenPoint) {
    PointerDown(screenPoint);
    PointerUp(screenPoint);
}

void EventSystem::ProcessInput() {
    // Touch wins over the mouse, and only the first touch is followed.
    if (Input::touchCount() > 0) {
        const Touch t = Input::GetTouch(0);
        switch (t.phase) {
            case TouchPhase::Began: PointerDown(t.position); break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary: PointerMove(t.position); break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled: PointerUp(t.position); break;
        }
        return;
    }
    const Vector3 m = Input::mousePosition();
    const Vector2 at(m.x, m.y);
    // While pressed, a still mouse is processed too, so the hover follows objects moving beneath
    // it. Unpressed and still, it costs no raycast.
    if (Input::GetMouseButtonDown(0)) PointerDown(at);
    else if (Input::GetMouseButtonUp(0)) PointerUp(at);
    else if (State().pressed || at != State().position) PointerMove(at);
}

void EventSystem::ResetForTests() { State() = Pointer(); }

}  // namespace Platform
