#pragma once
// The engine's input state: named virtual axes, keys, mouse and touches. Headless runs have no
// devices, so everything is set from outside (tests, bots, the debug console). "Down" and "up"
// edges stay visible until the end of the frame in which the frame loop next finishes.
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace Platform {

// The engine's key numbers.
enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    BackQuote = 96,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    KeypadEnter = 271,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    Insert = 277,
    Home = 278,
    End = 279,
    PageUp = 280,
    PageDown = 281,
    F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    RightShift = 303,
    LeftShift = 304,
    RightControl = 305,
    LeftControl = 306,
    RightAlt = 307,
    LeftAlt = 308,
    Mouse0 = 323, Mouse1, Mouse2, Mouse3, Mouse4, Mouse5, Mouse6,
};

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    float deltaTime = 0;
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // The named axes known by default: "Horizontal", "Vertical", "Jump", "Fire1", "Fire2",
    // "Fire3", "Mouse X", "Mouse Y", "Mouse ScrollWheel", "Submit", "Cancel".
    // Reading an unknown axis throws ArgumentException.
    static float GetAxis(std::string_view axisName);
    // Without devices there is no smoothing, so the raw value is the value set.
    static float GetAxisRaw(std::string_view axisName);
    // Sets an axis value; unknown names define a new axis.
    static void SetAxis(std::string_view axisName, float value);
    static bool HasAxis(std::string_view axisName);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static void SetKey(KeyCode key, bool pressed);
    static bool anyKey();
    static bool anyKeyDown();

    static Vector3 mousePosition();
    static void SetMousePosition(const Vector3& position);
    // Buttons 0 (left), 1 (right), 2 (middle).
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static void SetMouseButton(int button, bool pressed);

    static int touchCount();
    // Throws ArgumentOutOfRangeException outside [0, touchCount).
    static Touch GetTouch(int index);
    static void SetTouches(std::vector<Touch> touches);
    static bool touchSupported();
    static void SetTouchSupported(bool supported);
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    // Clears the edges of the frame that just ended; the frame loop calls it.
    static void EndFrame();
    static void ResetForTests();
};

}  // namespace Platform
