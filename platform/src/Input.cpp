/*
 * Holds axes, keys, mouse and touches in one process-wide state that the setters fill and the
 * getters read. Mouse buttons are stored as keys, so they share SetKey's press and release
 * tracking. Key edges last until EndFrame, which therefore has to run after the frame's readers;
 * held keys, axes and touches carry over.
 */
#include "platform/Input.h"

#include <map>
#include <set>

#include "platform/Exception.h"

namespace Platform {

namespace {

struct State {
    // The transparent comparator lets find take a string_view without building a std::string.
    std::map<std::string, float, std::less<>> axes;
    std::set<int> held, down, up;
    Vector3 mouse;
    std::vector<Touch> touches;
    bool touchSupported = true;
    bool multiTouch = true;

    State() {
        for (const char* name : {"Horizontal", "Vertical", "Jump", "Fire1", "Fire2", "Fire3", "Mouse X", "Mouse Y",
                                 "Mouse ScrollWheel", "Submit", "Cancel"})
            axes.emplace(name, 0.0f);
    }
};

State& S() {
    static auto* state = new State();
    return *state;
}

// Relies on the KeyCode values for buttons 0 to 6 being consecutive from Mouse0. Callers check
// that range first.
int MouseKey(int button) { return static_cast<int>(KeyCode::Mouse0) + button; }

}  // namespace

float Input::GetAxis(std::string_view axisName) {
    auto& axes = S().axes;
    auto it = axes.find(axisName);
    if (it == axes.end()) throw ArgumentException("Input Axis " + std::string(axisName) + " is not setup.");
    return it->second;
}

float Input::GetAxisRaw(std::string_view axisName) { return GetAxis(axisName); }

// An unknown name is added rather than refused, and from then on GetAxis accepts it instead of
// throwing.
void Input::SetAxis(std::string_view axisName, float value) {
    auto& axes = S().axes;
    auto it = axes.find(axisName);
    if (it == axes.end()) axes.emplace(std::string(axisName), value);
    else it->second = value;
}

bool Input::HasAxis(std::string_view axisName) { return S().axes.find(axisName) != S().axes.end(); }

bool Input::GetKey(KeyCode key) { return S().held.count(static_cast<int>(key)) > 0; }
bool Input::GetKeyDown(KeyCode key) { return S().down.count(static_cast<int>(key)) > 0; }
bool Input::GetKeyUp(KeyCode key) { return S().up.count(static_cast<int>(key)) > 0; }

void Input::SetKey(KeyCode key, bool pressed) {
    State& s = S();
    int k = static_cast<int>(key);
    bool was = s.held.count(k) > 0;
    // Repeating the current state is not an edge: a key reported as pressed on three frames
    // running enters down on the first one alone.
    if (was == pressed) return;
    if (pressed) {
        s.held.insert(k);
        s.down.insert(k);
    } else {
        // down is left untouched, so a key pressed and released within one frame reads true from
        // both GetKeyDown and GetKeyUp while GetKey is already false.
        s.held.erase(k);
        s.up.insert(k);
    }
}

// Counts held mouse buttons as well, because they live in the same set.
bool Input::anyKey() { return !S().held.empty(); }
bool Input::anyKeyDown() { return !S().down.empty(); }

Vector3 Input::mousePosition() { return S().mouse; }
void Input::SetMousePosition(const Vector3& position) { S().mouse = position; }
// A button outside 0 to 6 reads as not pressed here, whereas SetMouseButton throws for it.
bool Input::GetMouseButton(int button) { return button >= 0 && button <= 6 && GetKey(static_cast<KeyCode>(MouseKey(button))); }
bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button <= 6 && GetKeyDown(static_cast<KeyCode>(MouseKey(button)));
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button <= 6 && GetKeyUp(static_cast<KeyCode>(MouseKey(button)));
}
void Input::SetMouseButton(int button, bool pressed) {
    if (button < 0 || button > 6) throw ArgumentException("Invalid mouse button index.");
    SetKey(static_cast<KeyCode>(MouseKey(button)), pressed);
}

int Input::touchCount() { return static_cast<int>(S().touches.size()); }

Touch Input::GetTouch(int index) {
    auto& t = S().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) throw ArgumentOutOfRangeException("Index out of bounds.");
    return t[static_cast<size_t>(index)];
}

void Input::SetTouches(std::vector<Touch> touches) { S().touches = std::move(touches); }
bool Input::touchSupported() { return S().touchSupported; }
void Input::SetTouchSupported(bool supported) { S().touchSupported = supported; }
bool Input::multiTouchEnabled() { return S().multiTouch; }
void Input::SetMultiTouchEnabled(bool enabled) { S().multiTouch = enabled; }

void Input::EndFrame() {
    S().down.clear();
    S().up.clear();
}

void Input::ResetForTests() { S() = State(); }

}  // namespace Platform
