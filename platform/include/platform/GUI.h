#pragma once
// The engine's immediate-mode GUI pass. Once a frame, after the late updates, every live
// behaviour's OnGUI draws its controls; a control answers whether it was used in this frame.
// Without a screen, clicks are injected (tests, the runner's input script) in GUI coordinates:
// pixels from the top-left corner of the screen.
#include <string>
#include <vector>

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace Platform {

class GUI {
public:
    // True when a click of this frame lies inside `position`; the first button drawn over the
    // point takes the click, so overlapping buttons fire once.
    static bool Button(const Rect& position, const std::string& text);

    // A click for the next GUI pass (this frame's, when given before it runs).
    static void InjectClick(const Vector2& guiPoint);

    struct DrawnButton {
        Rect position;
        std::string text;
        bool clicked = false;
    };
    // The buttons of the last finished pass, in drawing order.
    static const std::vector<DrawnButton>& LastPass();

    // The frame loop's pass brackets: clicks not taken by the end of a pass are dropped.
    static void BeginPass();
    static void EndPass();
    static void ResetForTests();
};

}  // namespace Platform
