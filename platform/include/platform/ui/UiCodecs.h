#pragma once
// The template codecs of the interface widgets (Canvas, Text, Button, Image). The entry
// object registers them at start-up, before any template is read.
namespace Platform {

void RegisterUiTemplateCodecs();

}  // namespace Platform
