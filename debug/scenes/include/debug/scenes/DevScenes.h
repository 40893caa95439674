#pragma once
// The developer scenes as the runner starts them: the engine services a scene expects of its
// player, and each scene's content made in code (its entry component, camera, widgets).
#include <string>

namespace VantorEngine::DevScenes {

bool IsScene(const std::string& name);
// "a, b or c", for messages.
std::string NameList();

// What the player provides before any scene object wakes: the game library's hooks and
// codecs, the engine layer (log file, resource base paths).
void PrepareEngine();
// Makes the scene's objects; their Awake steps run now. An error text for an unknown name.
std::string Build(const std::string& name);

}  // namespace VantorEngine::DevScenes
