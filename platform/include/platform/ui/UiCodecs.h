#pragma once
// The template codecs of the interface toolkit (canvas, rectangles, graphics, button, toggle,
// event trigger, scroll view). The entry
// object registers them at start-up, before any template is read.
namespace Platform {

void RegisterUiTemplateCodecs();

}  // namespace Platform
