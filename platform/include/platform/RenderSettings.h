/*
 * Hands out mutable references to process-wide fog values, so reads and writes share one storage
 * and assignments go unchecked.
 */
#pragma once
// Scene-wide render switches: the global fog; nothing is rendered.
#include "platform/math/Color.h"

namespace Platform {

// The engine's fog modes by their fixed numbers.
enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

struct RenderSettings {
    static bool& fog() {
        static bool on = false;
        return on;
    }
    static Color& fogColor() { return State().color; }
    static FogMode& fogMode() { return State().mode; }
    static float& fogStartDistance() { return State().start; }
    static float& fogEndDistance() { return State().end; }
    static float& fogDensity() { return State().density; }

    static void ResetForTests() {
        // The fog flag lives outside FogState, so it needs its own reset.
        fog() = false;
        // Assigns in place, so references handed out earlier stay valid and now read the defaults.
        State() = FogState();
    }

private:
    struct FogState {
        Color color = Color(0.5f, 0.5f, 0.5f, 1);
        FogMode mode = FogMode::ExponentialSquared;
        float start = 0;
        float end = 300;
        float density = 0.01f;
    };
    static FogState& State() {
        // Built on first call, so static initialisers elsewhere can use it.
        static FogState state;
        return state;
    }
};

}  // namespace Platform
