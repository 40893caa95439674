#pragma once
// Shaders: a name and the properties a material of it may set. `Find` knows only the fixed
// built-in table; shaders stored in bundles are loaded from their bundle and never found here.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/Asset.h"

namespace Platform {

enum class ShaderPropertyType { Color = 0, Vector = 1, Float = 2, Range = 3, Texture = 4, Int = 5 };

// "Color", "Vector", ... as shader and material sources name them; false when unknown.
bool ParseShaderPropertyType(const std::string& name, ShaderPropertyType& type);
const char* ShaderPropertyTypeName(ShaderPropertyType type);

struct ShaderProperty {
    std::string name;
    ShaderPropertyType type = ShaderPropertyType::Float;
};

class Shader : public Asset {
public:
    Shader() = default;
    Shader(std::string name, std::vector<ShaderProperty> properties);
    AssetKind kind() const override { return AssetKind::Shader; }

    const std::vector<ShaderProperty>& properties() const { return properties_; }
    // The declared property of that name, or null.
    const ShaderProperty* FindProperty(std::string_view name) const;
    // Whether the device can run it; every shader can here unless a test says otherwise.
    bool isSupported() const { return supported_; }
    void SetSupported(bool supported) { supported_ = supported; }
    bool isBuiltin() const { return builtin_; }

    // The built-in shader of that name ("Builtin/Lit", "Builtin/Unlit", "Builtin/UI",
    // "Builtin/Sprite"), or null.
    static std::shared_ptr<Shader> Find(std::string_view name);
    // A number for a property name, the same for the whole process (given in order of first
    // request).
    static int PropertyToID(std::string_view name);
    // The built-in table in its fixed order.
    static const std::vector<std::shared_ptr<Shader>>& Builtins();

private:
    std::vector<ShaderProperty> properties_;
    bool builtin_ = false;
    bool supported_ = true;
};

}  // namespace Platform
