/*
 * Runs the face-off between the role and an elite monster. A QTE hit starts it if both stand on
 * grid points and the elite is close enough; both are then pinned and the tree agents paused.
 * Beats drive the rest: one shows the UI, and after Stop one delivers the result and hides the UI,
 * and later ones try to finish. A death orders the stop, and entering a room drops the face-off
 * outright. Script calls can re-enter this class, so the presenter is held locally and compared
 * with _agent afterwards.
 */
#include "encounters/QTEManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "../Payload.h"
#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "characters/DisableCharacterMoveUtility.h"
#include "characters/Monster.h"
#include "characters/MonsterManager.h"
#include "encounters/EncountersMessages.h"
#include "encounters/TreeAgentManager.h"
#include "encounters/qte/QTEAgent.h"
#include "engine/Console.h"
#include "skills/Effect.h"
#include "staticdata/ConfigManager.h"
#include "staticdata/DataClasses.h"

namespace Client {

namespace Msg = EncountersMessages;
using Character::CharacterManager;
using Character::MonsterManager;
using CharacterPtr = std::shared_ptr<Character::Character>;
using MonsterPtr = std::shared_ptr<Character::Monster>;

namespace {

constexpr float kGridTolerance = 0.001f;
constexpr float kDistanceTolerance = 0.001f;

// Bits of _reported, one per configuration error. A set bit keeps that error from being logged
// again until Init clears them.
enum Reported : unsigned { kNoConfig = 1, kNoRoleSkill = 2, kBadGrid = 4 };

CharacterPtr LiveCharacter(std::int64_t id) {
    if (id == 0) return nullptr;
    auto c = CharacterManager::Instance().GetCharacter(id);
    return c && !c->IsDisposed() ? c : nullptr;
}

bool RoleAlive() {
    const auto& role = CharacterManager::Instance().Role();
    return role && !role->IsDead();
}

// The side's nearest monster when it is an elite within reach that the hit struck.
MonsterPtr Candidate(const MonsterPtr& monster, float reach, const Skill::Effect::CharacterList& struck) {
    if (!monster || !monster->IsElite() || !monster->Character) return nullptr;
    // Written as a negated comparison so that a NaN distance is rejected too.
    if (!(monster->GetDistance2Role() < reach)) return nullptr;
    if (std::find(struck.begin(), struck.end(), monster->Character) == struck.end()) return nullptr;
    return monster;
}

}  // namespace

void QTEManager::Init() {
    // Guarded so that calling Init twice does not subscribe twice. The error flags are reset
    // either way.
    if (!_subscribed) events_.Subscribe();
    _subscribed = true;
    _reported = 0;
}

void QTEManager::Release() {
    if (_subscribed) events_.Unsubscribe();
    _subscribed = false;
}

bool QTEManager::_IsOnGridPoint(Character::Character& character) {
    auto scene = StaticData::ConfigManager::Instance().GetConfig<StaticData::SceneConfig>();
    if (!scene) return false;
    const float G = scene->GridLength;
    // The test divides by the whole part of the grid length, which a length below 1 lacks.
    const int step = std::isfinite(G) && std::fabs(G) < 2147483648.0f ? static_cast<int>(G) : 0;
    if (step == 0) {
        QTEManager& self = Instance();
        if (!(self._reported & kBadGrid)) VantorEngine::Console::LogDesinerError(Platform::Format(Msg::kQteGridLength, G));
        self._reported |= kBadGrid;
        return false;
    }
    // The normalised x is divided by the whole step, and the resulting cell is multiplied back and
    // compared with the real x. With a grid length of 2 and a normalised x of 6, the cell is 3 and
    // the point is 6, so an actor at 6 passes. At 5 the integer division gives cell 2 and point 4,
    // which is too far off.
    const float x = character.GetActorPosition().x;
    const float n = MonsterManager::GetNormalX(x);
    // Converting a float outside the int range is undefined, so such values are refused first. NaN
    // fails the comparison and is refused as well.
    if (!(std::fabs(n) < 2147483648.0f)) return false;
    const int q = static_cast<int>(n) / step;
    return std::fabs(G * static_cast<float>(q) - x) < kGridTolerance;
}

void QTEManager::OnCharacterQTEDamage(const std::any& data) {
    auto* struck = PayloadAs<Skill::Effect::CharacterList>(data);
    if (!struck) return WrongPayload("QTEManager.OnCharacterQTEDamage", data);
    const CharacterPtr role = CharacterManager::Instance().Role();
    if (processing || !role || !_IsOnGridPoint(*role)) return;

    MonsterManager& monsters = MonsterManager::Instance();
    // Only the nearest monster on each side is considered, so an elite standing behind an ordinary
    // monster cannot start a face-off.
    const MonsterPtr leftNearest = monsters.GetLeftNeresrMonster();
    const MonsterPtr rightNearest = monsters.GetRightNeresrMonster();
    auto config = StaticData::ConfigManager::Instance().GetConfig<StaticData::QTEConfig>();
    if (!config) {
        // Told only when a face-off could have started.
        constexpr float kAnyDistance = std::numeric_limits<float>::infinity();
        if (!(_reported & kNoConfig) &&
            (Candidate(leftNearest, kAnyDistance, *struck) || Candidate(rightNearest, kAnyDistance, *struck))) {
            VantorEngine::Console::LogDesinerError(Msg::kQteNoConfig);
            _reported |= kNoConfig;
        }
        return;
    }
    const float reach = config->mindistance + kDistanceTolerance;
    MonsterPtr left = Candidate(leftNearest, reach, *struck);
    MonsterPtr right = Candidate(rightNearest, reach, *struck);
    MonsterPtr elite = right;
    // Right is the default and left wins only when strictly closer, so equal distances pick the
    // right one.
    if (left && (!right || left->GetDistance2Role() < right->GetDistance2Role())) elite = left;
    if (!elite) return;

    const CharacterPtr eliteCharacter = elite->Character;
    if (eliteCharacter->IsDead() || !_IsOnGridPoint(*eliteCharacter)) return;
    auto faceOff = elite->QteFaceOffData();
    if (!faceOff) return;
    if (!config->roleskillids || config->roleskillids->empty()) {
        if (!(_reported & kNoRoleSkill)) VantorEngine::Console::LogDesinerError(Msg::kQteNoRoleSkill);
        _reported |= kNoRoleSkill;
        return;
    }

    // Set before any actor is touched, so another QTE hit raised by the calls below returns early
    // instead of starting a second face-off.
    processing = true;
    _beatCount = 0;
    _willstop = false;
    _win = false;
    _agent = QTEAgent::Create<QTEFaceOffAgent>(elite->TemplateId());
    _agent->Bind(eliteCharacter->ID);
    // Only the id is kept. Later steps look the elite up again and skip it if it has been disposed
    // of meanwhile.
    _eliteMonster = eliteCharacter->ID;

    eliteCharacter->InterruptSkill();
    eliteCharacter->StopAllMoveHelper();
    elite->FaceToRole();
    elite->MakeRoleFaceToMe();
    eliteCharacter->DisableRotate = true;
    role->DisableRotate = true;

    role->InterruptSkill();
    role->StopAllMoveHelper();

    role->SetSkillInvisible(true);
    eliteCharacter->SetSkillInvisible(true);
    // _FreeActors reverses the skill invisibility, the move lock and DisableRotate for both
    // actors. Anything else pinned here needs its release there.
    DisableCharacterMoveUtility::Enable(eliteCharacter.get(), true);
    DisableCharacterMoveUtility::Enable(role.get(), true);

    monsters.CastEliteSkill(config->roleskillids->front());

    eliteCharacter->SetSpecialIdleGfxId(faceOff->idlegfxid);
    eliteCharacter->CastSkill(faceOff->prepareskillid, false);

    TreeAgentManager::Instance().Disable();
}

void QTEManager::_FreeActors() {
    if (const CharacterPtr& role = CharacterManager::Instance().Role()) {
        role->SetSkillInvisible(false);
        DisableCharacterMoveUtility::Enable(role.get(), false);
        role->DisableRotate = false;
    }
    if (CharacterPtr elite = LiveCharacter(_eliteMonster)) {
        elite->SetSkillInvisible(false);
        DisableCharacterMoveUtility::Enable(elite.get(), false);
        elite->DisableRotate = false;
    }
}

void QTEManager::Stop(bool bWin) {
    // The first result stands: once a stop is ordered, a later call with another outcome is
    // ignored.
    if (!processing || _willstop) return;
    VantorEngine::Console::LogWarning(Msg::kQteStop, bWin);
    _FreeActors();
    _willstop = true;
    // Back to 0 so that the next beat enters the result step and not the finish step.
    _beatCount = 0;
    _win = bWin;
    // Kept: the scripts may leave the room from inside the call.
    if (std::shared_ptr<QTEAgent> agent = _agent) agent->Stop(bWin);
}

void QTEManager::OnCharacterDead(const std::any& data) {
    if (!processing) return;
    auto* info = PayloadAs<Character::DeadInfo>(data);
    if (!info) return WrongPayload("QTEManager.OnCharacterDead", data);
    const auto& role = CharacterManager::Instance().Role();
    if (role && info->VictimId == role->ID) {
        // The role is checked first, and its death counts as a loss; the elite's death counts as a
        // win.
        Stop(false);
    } else if (info->VictimId == _eliteMonster) {
        Stop(true);
        // Clearing the target makes CanFinish true, so the finish step does not wait for a dead
        // elite.
        if (std::shared_ptr<QTEAgent> agent = _agent) agent->UnBind();
    }
}

void QTEManager::OnBeatCountChanged(const std::any&) {
    if (!processing) return;
    // Kept for the beat: a script call may drop the face-off (a room entry) under it.
    std::shared_ptr<QTEAgent> agent = _agent;
    if (!agent) return;
    if (!_willstop) {
        if (_beatCount != 0) return;
        // Counted first, so that a stop ordered from inside the show is shown on the next beat.
        _beatCount = 1;
        agent->Show();
        // A different _agent means the script ended this face-off during the call, so the
        // remaining steps must not touch the new state.
        if (agent != _agent) return;
        // The elite becomes visible to skills again once the UI is up, while the role stays hidden
        // until _FreeActors.
        if (CharacterPtr elite = LiveCharacter(_eliteMonster)) elite->SetSkillInvisible(false);
        return;
    }
    if (_beatCount == 0) {
        _beatCount = 1;
        agent->OnResult(_win);
        if (agent != _agent) return;
        agent->Hide();
        return;
    }
    // Tried again on each further beat until the presenter allows it.
    if (_beatCount == 1 && agent->CanFinish()) _Finish();
}

void QTEManager::_Finish() {
    std::shared_ptr<QTEAgent> agent = _agent;
    // With a dead role, the UI is not restored and the tree agents stay disabled.
    if (RoleAlive()) {
        agent->ShowRawUI();
        if (agent != _agent) return;
        TreeAgentManager::Instance().Enable();
    }
    MonsterManager::Instance().StunFinishAllMonsters();
    if (CharacterPtr elite = LiveCharacter(_eliteMonster)) elite->SetSpecialIdleGfxId(0);
    // The actors need no freeing here, because Stop has already done it and this step is reached
    // only after a stop.
    processing = false;
    agent->Release();
    _agent = nullptr;
    _beatCount = 2;
}

void QTEManager::OnEnterRoom(const std::any&) {
    if (processing) {
        // Dropped whole: the elite stops reporting to the scripts, and neither actor stays
        // pinned, hidden from skills or paused into the new room.
        VantorEngine::Console::LogWarning(Msg::kQteEnterRoom);
        // After a stop the actors are already free, so they are released here only if the face-off
        // was still running.
        if (!_willstop) _FreeActors();
        if (CharacterPtr elite = LiveCharacter(_eliteMonster)) elite->SetSpecialIdleGfxId(0);
        if (_agent) _agent->Release();
        if (RoleAlive()) TreeAgentManager::Instance().Enable();
    }
    // Runs even when no face-off was active, so each room starts from the same blank state.
    _Clear();
}

void QTEManager::_Clear() {
    processing = false;
    _beatCount = 0;
    _willstop = false;
    _win = false;
    _eliteMonster = 0;
    _agent = nullptr;
}

void QTEManager::ResetForTests() {
    // Released before _Clear drops the pointer, so the presenter unsubscribes from the character's
    // health event while it is still reachable.
    if (_agent) _agent->Release();
    _Clear();
    Release();
    _reported = 0;
}

}  // namespace Client
