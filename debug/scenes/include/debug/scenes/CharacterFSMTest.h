#pragma once
// The character test scene's driver: it starts the managers the characters need, spawns a
// player and a monster-type character from the static data, drives one of them from the
// keyboard, casts the skill whose id is typed into its input field from its button, ticks the
// managers in the game's order and shows both characters' attributes in its label.
#include <memory>

#include "engine/Routine.h"
#include "platform/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Text.h"
#include "skills/CampType.h"

namespace Client::Character {
class Character;
}

class CharacterFSMTest : public Platform::Behaviour {
public:
    using CharacterPtr = std::shared_ptr<Client::Character::Character>;

    // Set in the scene before the driver wakes; the label may be absent.
    Platform::Handle<Platform::Text> text;
    Platform::Handle<Platform::Button> button;
    Platform::Handle<Platform::InputField> input;

    CharacterPtr c;
    CharacterPtr c2;

    // The driver once started; cleared when it is destroyed.
    static CharacterFSMTest* Instance;

    // The character the keys drive: c for index 0, c2 for index 1.
    CharacterPtr ControlC() const;
    // Keeps the index for any character but c and c2; the value becomes the host player.
    void SetControlC(const CharacterPtr& value);
    int ControlIndex() const { return _controlndex; }

    // `c` replaced by a player of the template, in c's place and facing; c itself when the
    // template is missing.
    CharacterPtr CreatePlayer(CharacterPtr c, int templateID, Client::Skill::CampType camp);
    CharacterPtr CreateMonster(CharacterPtr c, int templateID, Client::Skill::CampType camp);

    void CheckMove();
    void CheckSkill();
    VantorEngine::Routine _Init();
    // The editor's debug drawing pass; headless runs have none, tests call it.
    void OnDrawGizmos();

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void _OnPointerDown(Platform::PointerEventData&);
    void _OnPointerUp(Platform::PointerEventData&);

    int _controlndex = 0;
};
