/*
 * Runs a hand-driven scene with two characters: it spawns a player and a monster, turns keys and a
 * typed skill id into orders for the one under control, and prints the attributes of both. Awake
 * readies the managers and hooks the cast button, so the widget references must be set before it
 * runs; Start then spawns the pair. In a frame, Update reads input first and ticks the managers
 * with one shared delta time, then LateUpdate writes the label. Movement, skill keys and button
 * all reach their character through ControlC, which follows the stored index.
 */
#include "debug/scenes/CharacterFSMTest.h"

#include <charconv>
#include <string>

#include "SceneMessages.h"
#include "assets/ResourceManager.h"
#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "characters/CharacterModel.h"
#include "characters/CharacterUtility.h"
#include "characters/Monster.h"
#include "characters/MonsterManager.h"
#include "encounters/TreeAgentManager.h"
#include "engine/CoroutineManager.h"
#include "engine/VantorMain.h"
#include "platform/Format.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "presentation/camera/CameraManager.h"
#include "presentation/gfx/GfxManager.h"
#include "presentation/hud/ScreenEffectManager.h"
#include "presentation/ui/UIWidgets.h"
#include "skills/ActorManagers.h"
#include "skills/BuffDummyActor.h"
#include "skills/SkillProcessor.h"
#include "staticdata/ConfigManager.h"
#include "staticdata/DataClasses.h"

using Client::Character::Character;
using Client::Character::CharacterManager;
using Client::Skill::CampType;
using Client::Skill::CastSkillResult;
using Client::Skill::CharacterType;
using Platform::Input;
using Platform::KeyCode;
using Platform::Quaternion;
using Platform::Vector3;
using StaticData::TemplateManager;

namespace M = VantorEngine::SceneMessages;

// Set in Start, not in Awake, and cleared in OnDestroy, so it is null while the scene is still
// being set up.
CharacterFSMTest* CharacterFSMTest::Instance = nullptr;

namespace {

// Self is the one camp that gives a player; any other camp gives a monster.
CharacterType TypeOfCamp(CampType camp) { return camp == CampType::Self ? CharacterType::Player : CharacterType::Monster; }

// The skill id typed into the field: a whole 32-bit number, blanks around it allowed.
bool ParseSkillId(const Platform::InputField* field, int& id) {
    // On false the caller must not use the id: most of the failing paths leave it untouched.
    if (!field) return false;
    const std::string& text = field->text();
    const size_t b = text.find_first_not_of(" \t");
    if (b == std::string::npos) return false;
    const size_t e = text.find_last_not_of(" \t") + 1;
    // from_chars takes a minus but no plus, so one leading plus is stepped over by hand: " +12 "
    // is read from the 1 and gives 12.
    const char* first = text.data() + b + (text[b] == '+' ? 1 : 0);
    auto [end, ec] = std::from_chars(first, text.data() + e, id);
    // The number must reach the end of the trimmed text: "12a" stops at the a and fails.
    // 3000000000 does not fit an int, so it fails through the error code instead.
    return ec == std::errc() && end == text.data() + e;
}

// Sets a range that starts at 0 and ends at max, with value as its current amount. Redefining Mp
// with 100 and 20 leaves 20 out of 100.
void RedefineRange(Client::AttributeVariableRange& range, float max, float value) {
    range.Redefine(0, 0, 1, max, 0, 1, value);
}

// One line of the label, with names and values alternating. A missing character gives an empty
// string, so the other one's line still shows.
std::string Attributes(const char* head, Character* who) {
    if (!who) return {};
    auto& data = who->characterData;
    return Platform::Format("{0}{1}{2}{3}{4}{5}{6}{7}\n", head, data.Hp->Value(), M::MpPart, data.Mp->Value(), M::AttackMinPart,
                            data.Attack->Min()->Value(), M::AttackMaxPart, data.Attack->Max()->Value());
}

}  // namespace

// Looks the character up on each call instead of keeping a second handle, so a new character
// stored in c or c2 is picked up at once. An index other than 0 or 1 gives null, which the input
// methods check for.
CharacterFSMTest::CharacterPtr CharacterFSMTest::ControlC() const {
    if (_controlndex == 0) return c;
    if (_controlndex == 1) return c2;
    return nullptr;
}

// The index changes only when the value is one of the two scene characters. The manager's role is
// set in either case, so with a third character the keys would go on driving the earlier one.
void CharacterFSMTest::SetControlC(const CharacterPtr& value) {
    if (value == c) _controlndex = 0;
    else if (value == c2) _controlndex = 1;
    CharacterManager::Instance().SetRole(value);
}

void CharacterFSMTest::Awake() {
    VantorEngine::CameraManager::Instance().Init();
    VantorEngine::ResourceManager::Instance().Init();
    Client::GfxManager::Instance().Init();
    Client::GfxManager::Instance().EnableGfxCache = true;
    Client::TreeAgentManager::Instance().Init();
    Client::ScreenEffectManager::Instance().Init();
    // Without a button the scene still runs with the keyboard; only casting by typed id is lost.
    if (Platform::Button* b = button.get()) {
        // The handlers hold the driver by handle: the button may outlive it.
        Platform::Handle<CharacterFSMTest> self(this);
        using VantorEngine::UI::UIEventListener;
        UIEventListener::AddListener(b->gameObject(), Platform::EventTriggerType::PointerDown,
                                     [self](Platform::PointerEventData& e) {
                                         if (auto* d = self.get()) d->_OnPointerDown(e);
                                     });
        UIEventListener::AddListener(b->gameObject(), Platform::EventTriggerType::PointerUp,
                                     [self](Platform::PointerEventData& e) {
                                         if (auto* d = self.get()) d->_OnPointerUp(e);
                                     });
    }
}

void CharacterFSMTest::Start() {
    Instance = this;
    CharacterManager& characters = CharacterManager::Instance();
    // This first character has a second use as a fallback: CreatePlayer below takes over its
    // position and rotation, but returns it unchanged when the player template cannot be used. The
    // 10000 Hp and the attack of 10 set here last only in that case.
    c = characters.Spawn();
    Client::Character::CharacterUtility::ResetCharacter(c, 1, CharacterType::Player, CampType::Self);
    c->characterData.Attack->Redefine(10, 0, 1, 10, 0, 1);
    RedefineRange(*c->characterData.Hp, 10000, 10000);
    c->SetPosition(Vector3(-2, 0, 0));
    c->SetRotation(Quaternion::Euler(0, 90, 0));
    // The result must be stored back, because on success the character passed in has been
    // destroyed.
    c = CreatePlayer(c, 1, CampType::Self);

    c2 = characters.Spawn();
    Client::Character::CharacterUtility::ResetCharacter(c2, 1, CharacterType::Monster, CampType::Monster);
    c2->characterData.Attack->Redefine(10, 0, 1, 10, 0, 1);
    RedefineRange(*c2->characterData.Hp, 10000, 10000);
    // Starts at 20 of 100, so changes in both directions can be seen on the label.
    RedefineRange(*c2->characterData.Mp, 100, 20);
    c2->SetPosition(Vector3::zero());
    c2->SetRotation(Quaternion::Euler(0, 90, 0));
    c2->characterData.characterType = CharacterType::Monster;

    auto& rig = *VantorEngine::CameraManager::Instance().MainCamera;
    // Done after CreatePlayer, so that the camera gets the model of the final character and not
    // that of the destroyed one.
    rig.Follow(c->Model);
    rig.RelativeTargetRotation = Quaternion::Euler(0, 180, 0);
    rig.FollowDistance = 15;

    // Also waits for the final character: it is compared with c to pick index 0 and then handed to
    // the manager as the role.
    SetControlC(c);
    VantorEngine::CoroutineManager::StartCoroutine(_Init());
}

// Replaces a character with one built from a player template, in the same place. The parameter
// hides the field of the same name, so nothing is stored here and the caller has to keep the
// returned handle. Every check that can refuse comes before the old character is destroyed.
CharacterFSMTest::CharacterPtr CharacterFSMTest::CreatePlayer(CharacterPtr c, int templateID, CampType camp) {
    auto& templates = TemplateManager::Instance();
    auto player = templates.GetTemplate<StaticData::PlayerDataTemplate>(templateID, true);
    // A player record without character data cannot make a character either.
    if (!player || !player->CharacaterData) return c;
    // The stats row is found by a computed id: character data 3 reads row 3001. A missing row is
    // not an error; the character then keeps the attributes Reset gave it.
    auto stats = templates.GetTemplate<StaticData::CharacterLevelStatsTemplate>(player->CharacaterData->ID * 1000 + 1, true);
    // Read before Destroy, while the old character can still be asked. With no old character the
    // new one stands at the origin, unrotated.
    const Vector3 position = c ? c->GetActorPosition() : Vector3::zero();
    const Quaternion rotation = c ? c->GetRotation() : Quaternion::identity();
    if (c) c->Destroy();

    CharacterPtr fresh = CharacterManager::Instance().Spawn();
    fresh->Reset(player->CharacaterData, camp, TypeOfCamp(camp));
    if (stats) {
        auto& data = fresh->characterData;
        // Maximum and current value are the same, so the character starts with full Hp, and
        // likewise with full Mp.
        RedefineRange(*data.Hp, static_cast<float>(stats->MaxHp), static_cast<float>(stats->MaxHp));
        RedefineRange(*data.Mp, static_cast<float>(stats->MaxMp), static_cast<float>(stats->MaxMp));
        data.Attack->Redefine(static_cast<float>(stats->MinAttack), 0, 1, static_cast<float>(stats->MaxAttack), 0, 1);
    }
    fresh->SetPosition(position);
    fresh->SetRotation(rotation);
    return fresh;
}

// The monster counterpart of CreatePlayer, with the same contract: an unknown template returns the
// old character, otherwise that one is destroyed and its place is taken over.
CharacterFSMTest::CharacterPtr CharacterFSMTest::CreateMonster(CharacterPtr c, int templateID, CampType camp) {
    // The template is only tested for existence; the monster's Reset is given the id itself.
    if (!TemplateManager::Instance().GetTemplate<StaticData::MonsterTemplate>(templateID, true)) return c;
    const Vector3 position = c ? c->GetActorPosition() : Vector3::zero();
    const Quaternion rotation = c ? c->GetRotation() : Quaternion::identity();
    if (c) c->Destroy();

    CharacterPtr fresh = CharacterManager::Instance().Spawn();
    auto monster = Client::Character::MonsterManager::Instance().GetMonster();
    // The monster needs its character before Reset, which receives only the template id and the
    // camp.
    monster->SetCharacter(fresh);
    monster->Reset(templateID, camp);
    fresh->SetPosition(position);
    fresh->SetRotation(rotation);
    // Written after Reset so that the camp decides the final type: a monster template created for
    // camp Self ends up as a player.
    fresh->characterData.characterType = TypeOfCamp(camp);
    return fresh;
}

// Gives the driven character exactly one order a frame: move while a direction key is held, stop
// otherwise.
void CharacterFSMTest::CheckMove() {
    CharacterPtr driven = ControlC();
    if (!driven) return;
    struct KeyDirection {
        KeyCode key;
        Vector3 direction;
    };
    // The directions are fixed in world space and do not turn with the camera: W is minus z and A
    // is plus x. W and A together sum to (1, 0, -1), which is normalized to about (0.71, 0,
    // -0.71), so a diagonal is no longer than a straight move.
    static const KeyDirection kKeys[] = {
        {KeyCode::W, {0, 0, -1}}, {KeyCode::S, {0, 0, 1}}, {KeyCode::A, {1, 0, 0}}, {KeyCode::D, {-1, 0, 0}}};
    Vector3 sum = Vector3::zero();
    bool held = false;
    for (const auto& k : kKeys) {
        if (!Input::GetKey(k.key)) continue;
        sum += k.direction;
        held = true;
    }
    // Opposite keys cancel to a zero direction, which is still a move, not a stop.
    if (held) driven->FSMMove(sum.normalized());
    else driven->FSMStopMove();
}

// Reacts to the press, not to a held key, so one press gives one cast. The model is checked
// separately because a character can be without one.
void CharacterFSMTest::CheckSkill() {
    CharacterPtr driven = ControlC();
    if (!driven) return;
    if (Input::GetKeyDown(KeyCode::J)) driven->CastNormalSkill(0);
    if (Input::GetKeyDown(KeyCode::K)) driven->CastActiveSkill(0);
    if (Input::GetKeyDown(KeyCode::Z) && driven->Model) driven->Model->PauseAnimation();
    if (Input::GetKeyDown(KeyCode::X) && driven->Model) driven->Model->ResumeAnimation();
}

// Yields once and then ends; it does no setup, so nothing in Start may depend on it having
// finished.
VantorEngine::Routine CharacterFSMTest::_Init() { co_yield nullptr; }

void CharacterFSMTest::Update() {
    // Orders come before the ticks, so a key pressed now is acted on in this frame's character
    // tick.
    CheckMove();
    CheckSkill();
    const float dt = Platform::Time::deltaTime();
    VantorEngine::VantorEngineMain::Tick(dt);
    CharacterManager::Instance().Tick(dt);
    Client::Skill::SubCasterManager::Instance().Tick(dt);
    Client::Skill::BuffDummyActorManager::Instance().Tick(dt);
    Client::ScreenEffectManager::Instance().Tick(dt);
    Client::GfxManager::Instance().Tick(dt);
    Client::TreeAgentManager::Instance().Tick(dt);
    // The camera goes last, once the characters it follows have been ticked for this frame.
    VantorEngine::CameraManager::Instance().LateTick(dt);
}

void CharacterFSMTest::LateUpdate() {
    Platform::Text* label = text.get();
    if (!label) return;
    label->SetText(Attributes(M::Player1Hp, c.get()) + Attributes(M::Player2Hp, c2.get()));
}

void CharacterFSMTest::OnDrawGizmos() {
    Client::Skill::SubCasterManager::Instance().OnDrawGizmos();
    CharacterManager::Instance().OnDrawGizmos();
}

void CharacterFSMTest::OnDestroy() {
    Client::ScreenEffectManager::Instance().Release();
    Client::TreeAgentManager::Instance().Release();
    Client::GfxManager::Instance().Release();
    // Resources go after the effect and screen managers that were released above.
    VantorEngine::ResourceManager::Instance().Dispose();
    // A later driver may have taken the slot already; its pointer must survive the end of this
    // one.
    if (Instance == this) Instance = nullptr;
}

// Pressing the button casts the typed skill and releasing it ends the hold, so the two handlers
// work as a pair.
void CharacterFSMTest::_OnPointerDown(Platform::PointerEventData&) {
    int id = 0;
    CharacterPtr driven = ControlC();
    if (!driven || !ParseSkillId(input.get(), id)) return;
    // Asked before the current skill is cleared, so a refused cast leaves that skill running.
    if (driven->CheckCanCastSkill(id) != CastSkillResult::Success) return;
    // Dropped so that the skill is made fresh from its template.
    driven->GetSkillProcessor()->ClearSkill();
    driven->CastSkill(id, false);
}

// The field is parsed again here, so the id sent is the one shown at the moment of release.
void CharacterFSMTest::_OnPointerUp(Platform::PointerEventData&) {
    int id = 0;
    CharacterPtr driven = ControlC();
    if (driven && ParseSkillId(input.get(), id)) driven->SkillHoldUp(id);
}
