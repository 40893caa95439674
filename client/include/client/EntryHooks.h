#pragma once

namespace Client {

// Gives the lower layers the services of higher ones they call (resource base paths and
// paths of resources, gesture recognisers). Both entry objects do this before they start.
void InstallEngineHooks();

// The template codecs of every component class of the game (part of InstallEngineHooks).
void RegisterTemplateCodecs();

}  // namespace Client
