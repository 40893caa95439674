/*
 * Keeps a list of named property values, searched linearly, whose getters return a default for
 * names that were not set.
 */
#include "platform/render/MaterialPropertyBlock.h"

namespace Platform {

const MaterialProperty* MaterialPropertyBlock::Find(std::string_view name) const {
    for (const MaterialProperty& p : properties_)
        if (p.name == name) return &p;
    return nullptr;
}

// Reuses an entry with the same name, so names stay unique. Appending may reallocate the list,
// which ends the validity of references returned earlier.
MaterialProperty& MaterialPropertyBlock::Slot(std::string_view name, ShaderPropertyType type) {
    for (MaterialProperty& p : properties_)
        if (p.name == name) {
            p.type = type;
            return p;
        }
    MaterialProperty& p = properties_.emplace_back();
    p.name = std::string(name);
    p.type = type;
    return p;
}

Color MaterialPropertyBlock::GetColor(std::string_view name) const {
    const MaterialProperty* p = Find(name);
    // An unset colour is spelled out as zero in all four channels, alpha included.
    return p ? p->colorValue : Color(0, 0, 0, 0);
}

float MaterialPropertyBlock::GetFloat(std::string_view name) const {
    const MaterialProperty* p = Find(name);
    return p ? p->floatValue : 0.0f;
}

Vector4 MaterialPropertyBlock::GetVector(std::string_view name) const {
    const MaterialProperty* p = Find(name);
    return p ? p->vectorValue : Vector4();
}

}  // namespace Platform
