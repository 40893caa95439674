#pragma once
// The template codecs of the interface toolkit (canvas, rectangles, graphics, button, toggle,
// event trigger, scroll view). The entry
// object registers them at start-up, before any template is read.
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/JsonInput.h"
#include "platform/scene/SceneRef.h"

namespace Platform {

class Toggle;

// A reference to a part of a template: its path below the component's object, written only
// when the target lies there.
template <class T>
void WriteSceneRef(const Component& owner, const SceneRef<T>& ref, const char* key, nlohmann::json& out) {
    std::string path;
    if (ref.PathFrom(&owner, path)) out[key] = path;
}
template <class T>
void ReadSceneRef(const nlohmann::json& in, const char* key, SceneRef<T>& ref) {
    auto it = in.find(key);
    if (it == in.end() || it->is_null()) return;
    if (!it->is_string()) throw std::invalid_argument(std::string(key) + " must be a path text");
    ref = SceneRef<T>::AtPath(it->get<std::string>());
}
// An enumeration stored as its number, 0 .. last.
template <class E>
E ReadEnumField(const nlohmann::json& in, const char* key, E fallback, int last) {
    auto it = in.find(key);
    if (it == in.end() || it->is_null()) return fallback;
    const auto value = it->is_number_integer() ? JsonInteger<int>(*it) : std::nullopt;
    if (!value || *value < 0 || *value > last) throw std::invalid_argument(std::string(key) + " is out of range");
    return static_cast<E>(*value);
}

void RegisterUiTemplateCodecs();

// The toggle's fields, for the codecs of toggle classes elsewhere.
void EncodeToggle(const Toggle& toggle, nlohmann::json& out);
void DecodeToggle(Toggle& toggle, const nlohmann::json& in);

}  // namespace Platform
