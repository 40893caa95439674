#pragma once
// Per-renderer property overrides: values a renderer applies over its materials without a
// material of its own. Code reads a renderer's overrides into a block, changes them and writes
// the block back, so one block serves many renderers.
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector4.h"
#include "platform/render/Material.h"

namespace Platform {

class MaterialPropertyBlock {
public:
    void SetColor(std::string_view name, const Color& value) { Slot(name, ShaderPropertyType::Color).colorValue = value; }
    void SetFloat(std::string_view name, float value) { Slot(name, ShaderPropertyType::Float).floatValue = value; }
    void SetVector(std::string_view name, const Vector4& value) { Slot(name, ShaderPropertyType::Vector).vectorValue = value; }
    // The value, or the type's zero when the block has no such property.
    Color GetColor(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    Vector4 GetVector(std::string_view name) const;
    bool HasProperty(std::string_view name) const { return Find(name) != nullptr; }

    bool isEmpty() const { return properties_.empty(); }
    void Clear() { properties_.clear(); }
    const std::vector<MaterialProperty>& properties() const { return properties_; }

private:
    const MaterialProperty* Find(std::string_view name) const;
    MaterialProperty& Slot(std::string_view name, ShaderPropertyType type);
    std::vector<MaterialProperty> properties_;
};

}  // namespace Platform
