#pragma once
// The device screen: size in pixels and the safe area, settable for tests and headless runs.
#include "platform/math/Rect.h"

namespace Platform {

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
    // 1920 x 1080 with the whole screen safe.
    static void ResetForTests();
};

}  // namespace Platform
