/*
 * Keeps one process-wide record of display settings and answers queries from it, without asking a
 * real display. Setters write to the shared state and getters read it back, so a new size shows at
 * the next query. The safe area and the mode list follow the current size until a caller sets its
 * own.
 */
#include "platform/Screen.h"

namespace Platform {

namespace {

struct ScreenState {
    int width = 1920;
    int height = 1080;
    bool customSafeArea = false;
    Rect safeArea;
    bool fullScreen = true;
    int sleepTimeout = -2;  // the system setting
    float dpi = 0;
    int refreshRate = 60;
    bool customModes = false;
    std::vector<Resolution> modes;
};

ScreenState& State() {
    static auto* state = new ScreenState();
    return *state;
}

}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
void Screen::SetSize(int width, int height) {
    // Each side is checked alone: SetSize(1280, 0) changes the width and leaves the height as it
    // was.
    if (width > 0) State().width = width;
    if (height > 0) State().height = height;
}
void Screen::SetResolution(int width, int height, bool fullScreen) {
    SetSize(width, height);
    State().fullScreen = fullScreen;
}
bool Screen::fullScreen() { return State().fullScreen; }
int Screen::sleepTimeout() { return State().sleepTimeout; }
void Screen::SetSleepTimeout(int timeout) { State().sleepTimeout = timeout; }

Rect Screen::safeArea() {
    const ScreenState& s = State();
    // A custom area stays as set when the size later changes.
    return s.customSafeArea ? s.safeArea : Rect(0, 0, static_cast<float>(s.width), static_cast<float>(s.height));
}
void Screen::SetSafeArea(const Rect& area) {
    State().customSafeArea = true;
    State().safeArea = area;
}
float Screen::dpi() { return State().dpi; }
void Screen::SetDpi(float dpi) { State().dpi = dpi; }
Resolution Screen::currentResolution() { return {State().width, State().height, State().refreshRate}; }
std::vector<Resolution> Screen::resolutions() {
    // With no list set, the current mode is the one entry; an empty list passed to SetResolutions
    // is returned empty.
    return State().customModes ? State().modes : std::vector<Resolution>{currentResolution()};
}
void Screen::SetResolutions(std::vector<Resolution> modes) {
    State().customModes = true;
    State().modes = std::move(modes);
}
void Screen::SetRefreshRate(int hertz) {
    if (hertz > 0) State().refreshRate = hertz;
}
void Screen::ResetForTests() { State() = ScreenState(); }

}  // namespace Platform
