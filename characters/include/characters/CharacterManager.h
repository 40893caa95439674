#pragma once
// Spawns, ticks and removes characters. Until characters land there are none to tick.
#include "engine/Singleton.h"

namespace Client::Character {

class CharacterManager : public VantorEngine::Singleton<CharacterManager> {
public:
    void Tick(float deltaTime) {}
    void OnDrawGizmos() {}

private:
    friend class VantorEngine::Singleton<CharacterManager>;
    CharacterManager() = default;
};

}  // namespace Client::Character
