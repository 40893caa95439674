/*
 * Spawns heroes and monsters through CharacterManager and gives them fixed stats. Both kinds go
 * through one helper that puts them on the x axis, turned in opposite directions by a yaw of 90 or
 * -90.
 */
#include "combattest/Fighters.h"

#include <stdexcept>

#include "characters/CharacterManager.h"
#include "characters/CharacterUtility.h"

namespace CombatTest {

using Client::Character::Character;
using Client::Character::CharacterManager;
using Client::Character::CharacterUtility;
using Client::Skill::CampType;
using Client::Skill::CharacterType;

namespace {

std::shared_ptr<Character> Spawn(int id, CharacterType type, CampType camp, float x, float yaw,
                                 const FighterStats& stats) {
    auto c = CharacterManager::Instance().Spawn();
    // A refused reset becomes an exception, so no caller receives a fighter that is only partly
    // set up.
    if (!CharacterUtility::ResetCharacter(c, id, type, camp)) throw std::runtime_error("fixture lacks the fighter");
    c->SetPosition({x, 0.0f, 0.0f});
    c->SetRotation(Platform::Quaternion::Euler(0.0f, yaw, 0.0f));
    // Applied after ResetCharacter, so the test's numbers have the last word; the zero-length tick
    // then runs one update without advancing time.
    SetStats(*c, stats);
    c->Tick(0.0f);
    return c;
}

}  // namespace

// Redefines the attributes in place, so it also works on a fighter that was spawned earlier.
void SetStats(Character& c, const FighterStats& s) {
    auto& d = c.characterData;
    d.Hp->Redefine(0.0f, 0.0f, 1.0f, s.hp, 0.0f, 1.0f, s.hp);
    d.Mp->Redefine(0.0f, 0.0f, 1.0f, s.mp, 0.0f, 1.0f, s.mp);
    d.Attack->Redefine(s.attack, s.attack);
    d.Defence->Redefine(s.defence, 0.0f, 1.0f);
}

std::shared_ptr<Character> SpawnHero(float x, const FighterStats& stats, bool asRole) {
    auto c = Spawn(1, CharacterType::Player, CampType::Self, x, 90.0f, stats);
    if (asRole) CharacterManager::Instance().SetRole(c);
    return c;
}

std::shared_ptr<Character> SpawnMonster(float x, const FighterStats& stats, int templateId, CharacterType type) {
    return Spawn(templateId, type, CampType::Monster, x, -90.0f, stats);
}

}  // namespace CombatTest
