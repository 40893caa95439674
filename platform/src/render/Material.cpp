/*
 * Holds a material's shader, its named property values and its enabled keywords. Getters look a
 * name up with Find and return a default when it is absent, while setters go through Slot, which
 * finds or creates the entry and sets its type. An entry has a separate field for each kind of
 * value, and getters read their field without checking the type. Lookups are linear searches.
 */
#include "platform/render/Material.h"

#include <utility>

namespace Platform {

Material::Material(std::shared_ptr<Shader> s) : shader(std::move(s)) {
    // The name is copied, so it stays available even if shader is reset later.
    if (shader) shaderName = shader->name();
}

const MaterialProperty* Material::Find(std::string_view name) const {
    for (const MaterialProperty& p : properties_)
        if (p.name == name) return &p;
    return nullptr;
}

// Reusing the entry of the same name keeps names unique. The returned reference holds only until
// the next new property, which may reallocate the list. A change of type leaves the other value
// fields alone: after SetFloat and then SetInt on one name, GetFloat still returns the earlier
// float.
MaterialProperty& Material::Slot(std::string_view name, ShaderPropertyType type) {
    for (MaterialProperty& p : properties_) {
        if (p.name == name) {
            p.type = type;
            return p;
        }
    }
    MaterialProperty p;
    p.name = std::string(name);
    p.type = type;
    properties_.push_back(std::move(p));
    return properties_.back();
}

bool Material::HasProperty(std::string_view name) const {
    // A property the shader declares counts even when no value was set; the getters then still
    // return their defaults.
    return Find(name) != nullptr || (shader && shader->FindProperty(name) != nullptr);
}

float Material::GetFloat(std::string_view name) const {
    const MaterialProperty* p = Find(name);
    return p ? p->floatValue : 0.0f;
}
void Material::SetFloat(std::string_view name, float value) { Slot(name, ShaderPropertyType::Float).floatValue = value; }

int Material::GetInt(std::string_view name) const {
    const MaterialProperty* p = Find(name);
    return p ? p->intValue : 0;
}
void Material::SetInt(std::string_view name, int value) { Slot(name, ShaderPropertyType::Int).intValue = value; }

Color Material::GetColor(std::string_view name) const {
    const MaterialProperty* p = Find(name);
    return p ? p->colorValue : Color();
}
void Material::SetColor(std::string_view name, const Color& value) { Slot(name, ShaderPropertyType::Color).colorValue = value; }

Vector4 Material::GetVector(std::string_view name) const {
    const MaterialProperty* p = Find(name);
    return p ? p->vectorValue : Vector4();
}
void Material::SetVector(std::string_view name, const Vector4& value) {
    Slot(name, ShaderPropertyType::Vector).vectorValue = value;
}

std::shared_ptr<Texture2D> Material::GetTexture(std::string_view name) const {
    const MaterialProperty* p = Find(name);
    return p ? p->texture : nullptr;
}
void Material::SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture) {
    MaterialProperty& p = Slot(name, ShaderPropertyType::Texture);
    // Must read the texture before the next line moves it away and leaves the pointer null.
    p.textureReference = texture ? texture->reference() : std::string();
    p.texture = std::move(texture);
    // A property holds one kind of texture at a time, so each SetTexture overload clears what the
    // other one stores.
    p.renderTexture.reset();
}

std::shared_ptr<RenderTexture> Material::GetRenderTexture(std::string_view name) const {
    const MaterialProperty* p = Find(name);
    return p ? p->renderTexture : nullptr;
}
void Material::SetTexture(std::string_view name, std::shared_ptr<RenderTexture> texture) {
    MaterialProperty& p = Slot(name, ShaderPropertyType::Texture);
    p.textureReference.clear();
    p.texture.reset();
    p.renderTexture = std::move(texture);
}

void Material::SetProperty(MaterialProperty property) {
    // Slot needs the name and type, so it runs before the move empties property. The whole entry
    // is then replaced, including value fields left from earlier calls.
    MaterialProperty& p = Slot(property.name, property.type);
    p = std::move(property);
}

}  // namespace Platform

namespace Platform {

void Material::EnableKeyword(std::string_view keyword) {
    // The check keeps each keyword in the list once, in the order of enabling, so a single
    // DisableKeyword is enough however often it was enabled.
    if (!IsKeywordEnabled(keyword)) keywords_.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
    std::erase_if(keywords_, [keyword](const std::string& k) { return k == keyword; });
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    for (const std::string& k : keywords_)
        if (k == keyword) return true;
    return false;
}

}  // namespace Platform
