#pragma once
// Template codecs of the render components (particle systems); call once at start-up, before
// any template is read, like the other component codecs.
namespace Platform {

void RegisterRenderTemplateCodecs();

}  // namespace Platform
