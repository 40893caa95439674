#pragma once
// Characters for combat tests: spawned through the manager, reset from the installed fixture,
// out of their default state, with the attributes a test fight needs.
#include <memory>

#include "characters/Character.h"

namespace CombatTest {

struct FighterStats {
    float hp = 1000.0f;
    float attack = 100.0f;
    float defence = 0.0f;
    float mp = 100.0f;
};

// Player template 1 at x, facing +x, made the manager's role unless told otherwise.
std::shared_ptr<Client::Character::Character> SpawnHero(float x = 0.0f, const FighterStats& stats = {},
                                                         bool asRole = true);
// Monster template 30 (or another monster record, reset as the type given) at x, facing -x.
std::shared_ptr<Client::Character::Character> SpawnMonster(
    float x, const FighterStats& stats = {}, int templateId = 30,
    Client::Skill::CharacterType type = Client::Skill::CharacterType::Monster);
void SetStats(Client::Character::Character& c, const FighterStats& stats);

}  // namespace CombatTest
