#pragma once
// The device screen: size in pixels and the safe area, settable for tests and headless runs.
#include <vector>

#include "platform/math/Rect.h"

namespace Platform {

// A display mode: size in pixels and refresh rate in hertz.
struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 0;
};

class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
    // The render resolution the game asked for (full screen or not).
    static void SetResolution(int width, int height, bool fullScreen);
    static bool fullScreen();
    // Never dim or sleep: -1.
    static constexpr int NeverSleep = -1;
    static int sleepTimeout();
    static void SetSleepTimeout(int timeout);
    // The area not covered by notches and rounded corners, in pixels.
    static Rect safeArea();
    static void SetSafeArea(const Rect& area);
    // Dots per inch; 0 when the device does not say (a headless run).
    static float dpi();
    static void SetDpi(float dpi);
    // The display's current mode: the screen size at the display's refresh rate.
    static Resolution currentResolution();
    // The full-screen modes the display supports, smallest first. Headless: the current mode only.
    static std::vector<Resolution> resolutions();
    static void SetResolutions(std::vector<Resolution> modes);
    static void SetRefreshRate(int hertz);
    // 1920 x 1080 at 60 Hz with the whole screen safe, no dpi.
    static void ResetForTests();
};

}  // namespace Platform
