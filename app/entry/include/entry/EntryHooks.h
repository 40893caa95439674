#pragma once

namespace Client {

// Gives the engine root the services of higher layers it calls (resource base paths, gesture
// recognisers). Both entry objects do this before they start the engine root.
void InstallEngineHooks();

}  // namespace Client
