#pragma once
// Spawns, ticks and removes characters. Until characters land there are none to tick or find.
#include <cstdint>
#include <memory>

#include "engine/Singleton.h"

namespace Client::Character {

class Character;

class CharacterManager : public VantorEngine::Singleton<CharacterManager> {
public:
    void Tick(float deltaTime) {}
    void OnDrawGizmos() {}
    // The registered character of the id, disposed or not; none are registered yet.
    std::shared_ptr<Character> GetCharacter(std::int64_t id) { return nullptr; }

private:
    friend class VantorEngine::Singleton<CharacterManager>;
    CharacterManager() = default;
};

}  // namespace Client::Character
