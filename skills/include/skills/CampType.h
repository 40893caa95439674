#pragma once
// The camps of the fight; Self is the player's.
namespace Client::Skill {

enum class CampType : int {
    Self = 0,
    Npc = 1,
    Monster = 2,
    Camp1 = 3,
    Camp2 = 4,
    Camp3 = 5,
};

}  // namespace Client::Skill
