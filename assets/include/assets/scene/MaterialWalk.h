#pragma once
// The walk behind the scene wrappers' material setters: each renderer's own material instance
// (never the shared one) that has the property, in the renderers' order. Renderers that are
// gone, have no material or whose material lacks the property are skipped.
#include <string>
#include <vector>

#include "platform/render/Renderer.h"

namespace VantorEngine {

template <class F>
void ForEachInstanceMaterialWith(const std::vector<Platform::Handle<Platform::Renderer>>& renderers, const std::string& key,
                                 F&& action) {
    for (const auto& handle : renderers) {
        Platform::Renderer* r = handle.get();
        if (!r) continue;
        auto m = r->material();
        if (m && m->HasProperty(key)) action(*m);
    }
}

}  // namespace VantorEngine
