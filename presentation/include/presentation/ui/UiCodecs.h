#pragma once
// The template codecs of the presentation layer's interface components (the manifest among
// them); the entry object registers them at start-up, before any template is read.
namespace VantorEngine {

void RegisterPresentationUiCodecs();

}  // namespace VantorEngine
