#pragma once
// The scene's baked light maps: the textures renderers index with their light-map index, and
// whether the maps carry a direction. Nothing is lit; code sets and reads them.
#include <memory>
#include <vector>

#include "platform/render/Texture2D.h"

namespace Platform {

enum class LightmapsMode { NonDirectional = 0, CombinedDirectional = 1 };

// One light map: its colour map and, for directional maps, its direction map.
struct LightmapData {
    std::shared_ptr<Texture2D> lightmapColor;
    std::shared_ptr<Texture2D> lightmapDir;
};

class LightmapSettings {
public:
    static LightmapsMode lightmapsMode() { return State().mode; }
    static void SetLightmapsMode(LightmapsMode mode) { State().mode = mode; }
    static const std::vector<LightmapData>& lightmaps() { return State().maps; }
    static void SetLightmaps(std::vector<LightmapData> maps) { State().maps = std::move(maps); }
    static void ResetForTests() { State() = Settings(); }

private:
    struct Settings {
        LightmapsMode mode = LightmapsMode::CombinedDirectional;
        std::vector<LightmapData> maps;
    };
    static Settings& State() {
        static auto* settings = new Settings();
        return *settings;
    }
};

}  // namespace Platform
