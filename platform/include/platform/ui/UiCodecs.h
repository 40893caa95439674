#pragma once
// The template codecs of the interface toolkit (canvas, rectangles, graphics, button, toggle,
// event trigger, scroll view). The entry
// object registers them at start-up, before any template is read.
#include <nlohmann/json.hpp>

namespace Platform {

class Toggle;

void RegisterUiTemplateCodecs();

// The toggle's fields, for the codecs of toggle classes elsewhere.
void EncodeToggle(const Toggle& toggle, nlohmann::json& out);
void DecodeToggle(Toggle& toggle, const nlohmann::json& in);

}  // namespace Platform
