/*
 * Translates between layer names and numbers through a fixed table and combines names into a bit
 * mask.
 */
#include "platform/render/LayerMask.h"

#include <array>
#include <utility>

namespace Platform {

namespace {

constexpr std::array<std::pair<std::string_view, int>, 5> kLayers{{
    {"Default", LayerMask::Default},
    {"UI", LayerMask::UI},
    {"Player", LayerMask::Player},
    {"NPC", LayerMask::NPC},
    {"Monster", LayerMask::Monster},
}};

template <class Names>
int MaskOf(const Names& names) {
    int mask = 0;
    for (const auto& name : names) {
        int layer = LayerMask::NameToLayer(name);
        // Unknown names yield -1 and are skipped, since a shift by a negative count is undefined.
        // Layer 3 would add 1 << 3 = 8, and repeating a name changes nothing.
        if (layer >= 0) mask |= 1 << layer;
    }
    return mask;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    for (const auto& [n, layer] : kLayers)
        if (n == name) return layer;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    for (const auto& [n, l] : kLayers)
        if (l == layer) return std::string(n);
    // An unlisted number gives an empty string.
    return std::string();
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) { return MaskOf(names); }
int LayerMask::GetMask(const std::vector<std::string>& names) { return MaskOf(names); }

}  // namespace Platform
