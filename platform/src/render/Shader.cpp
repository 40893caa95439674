/*
 * Describes shaders as a name plus a list of typed properties, and keeps the process-wide tables
 * behind them. The built-in shaders are made on first use and are what Find searches. Property
 * names are turned into small integer ids that stay fixed for the life of the process.
 */
#include "platform/render/Shader.h"

#include <array>
#include <map>
#include <string>
#include <utility>

#include "../EnumNames.h"

namespace Platform {

namespace {

// One table serves parsing and printing, so both directions use the same spelling. A new type
// needs a row here and a larger count.
constexpr detail::NameTable<ShaderPropertyType, 6> kPropertyTypes{{
    {"Color", ShaderPropertyType::Color},
    {"Vector", ShaderPropertyType::Vector},
    {"Float", ShaderPropertyType::Float},
    {"Range", ShaderPropertyType::Range},
    {"Texture", ShaderPropertyType::Texture},
    {"Int", ShaderPropertyType::Int},
}};

std::shared_ptr<Shader> Builtin(const char* name, std::vector<ShaderProperty> properties) {
    return std::make_shared<Shader>(name, std::move(properties));
}

}  // namespace

bool ParseShaderPropertyType(const std::string& name, ShaderPropertyType& type) {
    return detail::ParseName(kPropertyTypes, name, type);
}

const char* ShaderPropertyTypeName(ShaderPropertyType type) { return detail::NameOf(kPropertyTypes, type, "Float"); }

Shader::Shader(std::string name, std::vector<ShaderProperty> properties) : properties_(std::move(properties)) {
    SetName(std::move(name));
}

// The result points into this shader's own list, so it must not be kept longer than the shader.
// Null means there is no property of that exact name.
const ShaderProperty* Shader::FindProperty(std::string_view name) const {
    for (const ShaderProperty& p : properties_)
        if (p.name == name) return &p;
    return nullptr;
}

const std::vector<std::shared_ptr<Shader>>& Shader::Builtins() {
    using T = ShaderPropertyType;
    // Never freed: built-in shaders outlive every material.
    static const auto* table = [] {
        auto* t = new std::vector<std::shared_ptr<Shader>>{
            Builtin("Builtin/Lit", {{"_Color", T::Color}, {"_MainTex", T::Texture}, {"_Glossiness", T::Range}}),
            Builtin("Builtin/Unlit", {{"_Color", T::Color}, {"_MainTex", T::Texture}}),
            Builtin("Builtin/UI", {{"_Color", T::Color}, {"_MainTex", T::Texture}, {"_Stencil", T::Float}}),
            Builtin("Builtin/Sprite", {{"_Color", T::Color}, {"_MainTex", T::Texture}}),
        };
        for (auto& s : *t) s->builtin_ = true;
        return t;
    }();
    return *table;
}

// Ids start at 1 and follow the order of first requests: the first name gets 1, the next new one
// 2, and a repeated name its old id. They can differ between runs, so they do not suit saved data.
int Shader::PropertyToID(std::string_view name) {
    static auto* ids = new std::map<std::string, int, std::less<>>();
    auto it = ids->find(name);
    if (it != ids->end()) return it->second;
    const int id = static_cast<int>(ids->size()) + 1;
    ids->emplace(std::string(name), id);
    return id;
}

// A shader constructed elsewhere is not found here, since only the built-in table is searched.
std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    for (const auto& s : Builtins())
        if (s->name() == name) return s;
    return nullptr;
}

}  // namespace Platform
