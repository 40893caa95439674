/*
 * Gives a behaviour tree the conditions and actions for one monster that acts on the beat:
 * casting, facing, checking free cells, effects and stage queries. Initialize binds the character
 * by id and subscribes to beat events, which keep BeatCount current until UnInitilize. The methods
 * fetch the character through Char() and fall back to false, 0, Failure or no action when it is
 * gone. Side, distance and facing are measured against a target that FindNearestTarget chooses,
 * which is the role unless a summon is closer.
 */
#include "encounters/ai/MetronomeMonsterAgent.h"

#include <cmath>
#include <string>

#include "../Payload.h"
#include "AgentActors.h"
#include "TalkBubble.h"
#include "characters/Character.h"
#include "characters/CharacterModel.h"
#include "characters/Monster.h"
#include "characters/MonsterManager.h"
#include "encounters/stage/AIInterface.h"
#include "encounters/stage/RoomMonsters.h"
#include "encounters/stage/StageUtility.h"
#include "platform/animation/Animation.h"
#include "presentation/gfx/GfxController.h"
#include "skills/SkillUtility.h"

namespace Client {

namespace {

constexpr const char* kBirthAnimation = "birth";

}  // namespace

void MetronomeMonsterAgent::ClearCounters() {
    BeatCount = Counter_0 = Counter_1 = Counter_2 = Counter_3 = Counter_4 = Counter_Beat = LastBeatCount = 0;
}

// The counters are cleared before BeatCount is read, since clearing also zeroes it. Taking the
// current beat here gives the tree a valid count before the first event arrives.
void MetronomeMonsterAgent::Initialize(const std::any& arg) {
    const auto* info = PayloadAs<AIMonsterInfo>(arg);
    if (!info) WrongPayload("MetronomeMonsterAgent.Initialize", arg);
    const auto* monster = info ? info->monster.get() : nullptr;
    _char.Hold(monster && monster->Character ? monster->Character->ID : 0);
    _targetId = 0;
    ClearCounters();
    BeatCount = AIInterface::BeatCount;
    beat_.Subscribe();
}

// Clears the bound id and the target as well as the counters, so an agent used again carries
// nothing over from its last monster.
void MetronomeMonsterAgent::UnInitilize() {
    ClearCounters();
    _char.Hold(0);
    _targetId = 0;
    beat_.Unsubscribe();
}

// Stores the count it is given rather than adding one, so a missed event does not leave the agent
// behind.
void MetronomeMonsterAgent::OnBeatCountChanged(const std::any& data) {
    auto* count = PayloadAs<int>(data);
    if (!count) return WrongPayload("MetronomeMonsterAgent.OnBeatCountChanged", data);
    BeatCount = *count;
}

Character::Character* MetronomeMonsterAgent::Char() const { return _char.Get(); }

void MetronomeMonsterAgent::PrefetchActors(int stage) const {
    if (Character::Character* c = _char.Get()) c->Prefetch(stage);
}

// The agent is bound to a character, so the monster that owns it has to be looked up in the
// manager. Callers must expect null.
std::shared_ptr<Character::Monster> MetronomeMonsterAgent::GetMonster() const {
    Character::Character* c = Char();
    return c ? Character::MonsterManager::Instance().GetMonster(c) : nullptr;
}

// A missing character and a refused cast both count as not successful, so the tree cannot tell
// them apart.
MetronomeMonsterAgent::Status MetronomeMonsterAgent::CastSkill(int32_t id) {
    Character::Character* c = Char();
    return CastResult(c && c->CastSkill(id, false) == Skill::CastSkillResult::Success);
}

MetronomeMonsterAgent::Status MetronomeMonsterAgent::CastActiveSkillByIndex(int32_t index) {
    Character::Character* c = Char();
    return CastResult(c && c->CastActiveSkill(index) == Skill::CastSkillResult::Success);
}

MetronomeMonsterAgent::Status MetronomeMonsterAgent::CastNormalSkillByIndex(int32_t index) {
    Character::Character* c = Char();
    return CastResult(c && c->CastNormalSkill(index) == Skill::CastSkillResult::Success);
}

// An empty list draws index 0, which the cast reports as invalid.
MetronomeMonsterAgent::Status MetronomeMonsterAgent::CastRandomActiveSkill() {
    Character::Character* c = Char();
    if (!c) return Status::Failure;
    return CastActiveSkillByIndex(RandomIndex(static_cast<int32_t>(c->ActiveSkillIDList.size())));
}

// Draws from the list as it is at this moment, so a changed skill list takes effect on the next
// cast.
MetronomeMonsterAgent::Status MetronomeMonsterAgent::CastRandomNormalSkill() {
    Character::Character* c = Char();
    if (!c) return Status::Failure;
    return CastNormalSkillByIndex(RandomIndex(static_cast<int32_t>(c->NormalSkillIDList.size())));
}

bool MetronomeMonsterAgent::CheckIdleState() {
    Character::Character* c = Char();
    return c && c->IsIdle();
}

bool MetronomeMonsterAgent::IsStun() {
    Character::Character* c = Char();
    return c && c->IsStun();
}

// The id is resolved on each call. When a chosen summon disappears, side, distance and facing
// switch to the role without a new search.
Platform::Vector3 MetronomeMonsterAgent::GetTargetPostion() {
    // A target that is gone counts as the role.
    if (Character::Character* t = LiveCharacter(_targetId)) return t->GetActorPosition();
    return RolePosition();
}

// Despite the name this compares with the current target, which may be a summon. At equal x it
// gives false, so the monster then counts as standing on the side of larger x.
bool MetronomeMonsterAgent::IsInLeftOfRole() {
    Character::Character* c = Char();
    return c && c->GetActorPosition().x < GetTargetPostion().x;
}

float MetronomeMonsterAgent::Dist2Role() {
    Character::Character* c = Char();
    return c ? std::fabs(c->GetActorPosition().x - GetTargetPostion().x) : 0.0f;
}

// Finds the direction by comparing two flags: it looks to larger x when the monster is left of the
// target and moving towards it, or neither. With the monster at 4, the target at 10 and dist 2,
// towards tests 6 and away tests 2. No character means no free cell.
bool MetronomeMonsterAgent::CellFree(float dist, bool towards) {
    Character::Character* c = Char();
    if (!c) return false;
    const float x = c->GetActorPosition().x;
    const bool right = IsInLeftOfRole() == towards;
    return !RoomMonsters::HasMonstersNearSpecialPos(right ? x + dist : x - dist);
}

bool MetronomeMonsterAgent::CheckMoveToRole(float dist) { return CellFree(dist, true); }
bool MetronomeMonsterAgent::CheckMoveAwayRole(float dist) { return CellFree(dist, false); }

void MetronomeMonsterAgent::Face(float yaw) {
    if (Character::Character* c = Char()) FaceYaw(*c, yaw);
}

// Yaw 90 looks towards larger x, so a monster left of its target takes 90 to face it and -90 to
// turn its back.
void MetronomeMonsterAgent::FaceToRole() { Face(IsInLeftOfRole() ? 90.0f : -90.0f); }
void MetronomeMonsterAgent::FaceAwayRole() { Face(IsInLeftOfRole() ? -90.0f : 90.0f); }

// Chooses the target once; it stays until the next call, however far things move meanwhile.
void MetronomeMonsterAgent::FindNearestTarget() {
    Character::Character* c = Char();
    if (!c) return;
    const float x = c->GetActorPosition().x;
    _targetId = 0;
    // The role sets the distance to beat, and id 0 stands for it. As the test below is strict, a
    // tie goes to the role: with the role 5 away and summons at 5 and 3, the one at 3 is chosen.
    float best = std::fabs(x - RolePosition().x);
    for (const auto& summon : Character::MonsterManager::Instance().GetAllSummon()) {
        Character::Character* s = summon ? summon->Character.get() : nullptr;
        // Only living, visible summons of the Self camp qualify as targets.
        if (!s || s->GetCampType() != Skill::CampType::Self || s->Stealth() || s->IsDead()) continue;
        const float d = std::fabs(x - s->GetActorPosition().x);
        if (d < best) {
            best = d;
            _targetId = s->ID;
        }
    }
}

// Uses the role itself, not the chosen target. The offset is signed and does not depend on the
// side the monster stands on.
void MetronomeMonsterAgent::SyncPosWithRole(float offsetX) {
    if (Character::Character* c = Char()) PlaceAtX(*c, RolePosition().x + offsetX);
}

void MetronomeMonsterAgent::FixPosition() {
    if (Character::Character* c = Char()) Skill::SkillUtility::FixMonsterPosition(c);
}

// A dead character is skipped, so a late call from the tree cannot switch its state machine on or
// off.
void MetronomeMonsterAgent::EnableFSM(bool enable) {
    Character::Character* c = Char();
    if (c && !c->IsDead()) c->_EnableFSM(enable);
}

void MetronomeMonsterAgent::SetSkillInvisible(bool invisible) {
    if (Character::Character* c = Char()) c->SetSkillInvisible(invisible);
}

// The model is tested apart from the character, since a character can exist without one. Without
// it neither the animation nor the effect starts.
void MetronomeMonsterAgent::PlayBirthGfx(int32_t gfxID) {
    Character::Character* c = Char();
    if (!c || !c->Model) return;
    c->Model->PlayAnimation(kBirthAnimation, static_cast<int>(Platform::PlayMode::StopAll), true);
    c->Model->PlayGfx(gfxID, GfxPlayMode::StopAll);
}

void MetronomeMonsterAgent::PlayGfx(int32_t gfxID) {
    Character::Character* c = Char();
    if (c && c->Model) c->Model->PlayGfx(gfxID, GfxPlayMode::StopAll);
}

// AllEffects is passed for both arguments, so the stop is not limited to the effect that PlayGfx
// started last.
void MetronomeMonsterAgent::StopGfx() {
    Character::Character* c = Char();
    if (c && c->Model) c->Model->StopGfx(GfxController::AllEffects, GfxController::AllEffects);
}

bool MetronomeMonsterAgent::IsGfxPlaying() {
    Character::Character* c = Char();
    return c && c->Model && c->Model->IsGfxPlaying();
}

// False covers a missing character, a missing model and one still loading, so a tree can wait on
// this before it uses the model.
bool MetronomeMonsterAgent::IsModelLoaded() {
    Character::Character* c = Char();
    return c && c->Model && c->Model->IsLoaded();
}

void MetronomeMonsterAgent::ShowBossDebut() {
    if (auto monster = GetMonster()) monster->ShowBossDebut();
}

void MetronomeMonsterAgent::Bubble(int32_t bubbleId) {
    if (Character::Character* c = Char()) ShowTalkBubble(c->ID, bubbleId);
}

// A missing character gives 0, the same as one without health left.
float MetronomeMonsterAgent::HpRatio() {
    Character::Character* c = Char();
    return c ? HpRatioOf(*c) : 0.0f;
}

// The stage values come from the shared StageUtility on each call, so they follow the stage and
// not the moment this agent was initialized.
int32_t MetronomeMonsterAgent::GetStage() { return StageUtility::Instance().CurStage; }
int32_t MetronomeMonsterAgent::GetRound() { return StageUtility::Instance().CurRound; }
int32_t MetronomeMonsterAgent::GetMaxRound() { return StageUtility::Instance().MaxRound; }

int32_t MetronomeMonsterAgent::GetMonsterCount(int32_t monsterId) { return RoomMonsters::MonsterCountOf(monsterId); }

void MetronomeMonsterAgent::Suicide() {
    if (Character::Character* c = Char()) c->Suicide();
}

void MetronomeMonsterAgent::Destroy() {
    if (Character::Character* c = Char()) c->Destroy();
}

}  // namespace Client
