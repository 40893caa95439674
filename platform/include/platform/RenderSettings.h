#pragma once
// Scene-wide render switches; nothing is rendered.
namespace Platform {

struct RenderSettings {
    static bool& fog() {
        static bool on = false;
        return on;
    }
};

}  // namespace Platform
