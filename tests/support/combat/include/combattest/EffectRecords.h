#pragma once
// Effect records made in code for effect tests, and the duel most of them fight: the hero of
// the "skills" fixture at x 0 and a slime at x 2.
#include <memory>

#include "characters/Character.h"
#include "combattest/CombatFixture.h"
#include "combattest/Fighters.h"
#include "staticdata/DataClasses.h"

namespace CombatTest {

// A record of type T over an infinite area with every character type, never on interval.
template <class T>
std::shared_ptr<T> Record(Client::Skill::EffectType type, float effectTime,
                          Client::Skill::EffectTargetType target = Client::Skill::EffectTargetType::Enemy) {
    auto t = std::make_shared<T>();
    t->effectType = type;
    t->areaType = Client::Skill::EffectAreaType::Infinity;
    t->targetType = target;
    t->characterType = Client::Skill::CharacterType::All;
    t->effectTime = effectTime;
    t->intervalTime = -1.0f;
    return t;
}

// A curve key with flat tangents.
inline std::shared_ptr<StaticData::CurveKeyFrame> Key(float time, float value) {
    auto k = std::make_shared<StaticData::CurveKeyFrame>();
    k->time = time;
    k->value = value;
    return k;
}

class DuelFixture : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        world().InstallFixture("skills");
        hero = SpawnHero(0.0f);
        slime = SpawnMonster(2.0f);
    }
    // Hit points the slime has lost (it starts with 1000).
    float SlimeLoss() const { return 1000.0f - slime->characterData.Hp->Value(); }

    std::shared_ptr<Client::Character::Character> hero;
    std::shared_ptr<Client::Character::Character> slime;
};

}  // namespace CombatTest
