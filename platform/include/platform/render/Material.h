#pragma once
// A material: a shader and typed property values. Texture values may refer to textures of
// other bundles ("bundle.ab/asset"); such a value is empty while its bundle is not loaded.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector4.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"

namespace Platform {

class RenderTexture;

struct MaterialProperty {
    std::string name;
    ShaderPropertyType type = ShaderPropertyType::Float;
    float floatValue = 0;
    int intValue = 0;
    Color colorValue;
    Vector4 vectorValue;
    std::shared_ptr<Texture2D> texture;
    // A texture value may be a render texture instead.
    std::shared_ptr<RenderTexture> renderTexture;
    // The reference the texture was given by, kept when it did not resolve.
    std::string textureReference;
};

class Material : public Asset {
public:
    Material() = default;
    explicit Material(std::shared_ptr<Shader> shader);
    // A copy with the same shader and values (instance materials).
    Material(const Material& other) = default;
    AssetKind kind() const override { return AssetKind::Material; }

    // The shader, or null when its name is neither built in nor was set from a bundle.
    std::shared_ptr<Shader> shader;
    // The name the shader was given by, also when it did not resolve.
    std::string shaderName;
    int renderQueue = -1;

    bool HasProperty(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    int GetInt(std::string_view name) const;
    void SetInt(std::string_view name, int value);
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, const Color& value);
    Vector4 GetVector(std::string_view name) const;
    void SetVector(std::string_view name, const Vector4& value);
    std::shared_ptr<Texture2D> GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture);
    std::shared_ptr<RenderTexture> GetRenderTexture(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<RenderTexture> texture);

    // "_Color" and "_MainTex".
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& value) { SetColor("_Color", value); }
    std::shared_ptr<Texture2D> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture2D> texture) { SetTexture("_MainTex", std::move(texture)); }

    // Shader keywords switched on, in the order they were first enabled.
    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::vector<std::string>& shaderKeywords() const { return keywords_; }

    const std::vector<MaterialProperty>& properties() const { return properties_; }
    // Sets a property as stored (used by the bundle reader).
    void SetProperty(MaterialProperty property);

private:
    const MaterialProperty* Find(std::string_view name) const;
    MaterialProperty& Slot(std::string_view name, ShaderPropertyType type);
    std::vector<MaterialProperty> properties_;
    std::vector<std::string> keywords_;
};

}  // namespace Platform
