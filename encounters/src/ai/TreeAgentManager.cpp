/*
 * Sets up the behaviour tree workspace, steps the listed agents on each tick and hands removed
 * ones to a pool. Init and Release turn on the same _inited flag, so repeated calls do nothing and
 * Init can run again after a Release. Subscribed events also steer the agents: the player's death
 * makes the listed ones inactive and the player's revival makes them active again. The local clock
 * used for the random seed can be replaced through SetLocalTimeSource.
 */
#include "encounters/TreeAgentManager.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "../Payload.h"
#include "assets/LoadResourceUrlUtils.h"
#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "encounters/EncountersMessages.h"
#include "encounters/ai/AgentRegistration.h"
#include "encounters/stage/RoomMonsters.h"
#include "engine/PathSetting.h"
#include "engine/PathTool.h"
#include "platform/EngineConsole.h"
#include "platform/Format.h"
#include "platform/Prefetch.h"
#include "platform/behaviortree/Registry.h"
#include "platform/behaviortree/Workspace.h"

namespace Client {

namespace Msg = EncountersMessages;
namespace BT = Platform::BehaviorTree;

namespace {

// Ticks between the year 1 and 1970.
constexpr int64_t kEpochTicks = 621355968000000000LL;

// Counts in ticks of 100 nanoseconds, so nanoseconds are divided by 100 and the zone offset in
// seconds is multiplied by 10,000,000. At one hour ahead of UTC, tm_gmtoff is 3600 and adds
// 36,000,000,000 ticks.
int64_t WallLocalTicks() {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count() / 100;
    return kEpochTicks + sinceEpoch + static_cast<int64_t>(local.tm_gmtoff) * 10000000LL;
}

// A function-local static is built on first use, so setting a source does not depend on the order
// of static initialisation. While it is empty, LocalTimeTicks falls back to the wall clock.
std::function<int64_t()>& LocalTimeSource() {
    static std::function<int64_t()> source;
    return source;
}

}  // namespace

int64_t TreeAgentManager::LocalTimeTicks() {
    auto& source = LocalTimeSource();
    return source ? source() : WallLocalTicks();
}

void TreeAgentManager::SetLocalTimeSource(std::function<int64_t()> source) { LocalTimeSource() = std::move(source); }

std::string TreeAgentManager::TreeFolder() {
    if (MyFileManager::UsesEditorFolder())
        return VantorEngine::PathTool::Combine(PathSetting::Instance().ResPath(), Msg::kEditorTreeFolder);
    return VantorEngine::PathTool::Combine(VantorEngine::LoadResourceUrlUtils::GetBasePath(), Msg::kTreeFolder);
}

void TreeAgentManager::Init() {
    if (_inited) return;
    _inited = true;
    fileManger = std::make_unique<MyFileManager>();
    BT::Workspace& ws = BT::Workspace::Instance();
    ws.SetLogging(false);
    ws.SetSocketing(false);
    ws.SetFilePath(TreeFolder());
    ws.SetFileFormat(BT::FileFormat::Bson);
    // A fixed time source set before Init makes this seed repeatable; with the wall clock it
    // changes from run to run.
    ws.SetRandomSeed(static_cast<uint64_t>(LocalTimeTicks()));
    // Classes and enums must be known before the workspace starts binding trees.
    RegisterTreeAgentClasses();
    ws.Init();
    BT::Registry& registry = BT::Registry::Instance();
    Platform::EngineConsole::Log(Platform::Format(Msg::kTotalSignature, registry.TotalSignature()));
    for (const BT::ClassInfo* cls : registry.Classes())
        Platform::EngineConsole::Log(Platform::Format(Msg::kAgentMeta, cls->Id(), cls->Signature()));
    events_.Subscribe();
    _subscribed = true;
}

// Agents are cleaned up directly and not recycled, because the pool itself is destroyed right
// after.
void TreeAgentManager::_Drop() {
    for (auto& agent : agents) agent->Cleanup();
    agents.clear();
    pool.Destroy();
}

// The agents go before the workspace is cleaned up, so their Cleanup still runs with the workspace
// in place.
void TreeAgentManager::Release() {
    if (!_inited) return;
    _inited = false;
    _Drop();
    BT::Workspace::Instance().Cleanup();
    fileManger.reset();
    if (_subscribed) events_.Unsubscribe();
    _subscribed = false;
}

void TreeAgentManager::Tick(float) {
    RoomMonsters::ClearCacheTargetPos();
    // By index, reading the length afresh: trees spawn monsters whose runners join this pass.
    for (size_t i = 0; i < agents.size(); ++i) {
        // A step follows a chain of objects of its runner's own (runner, agent, tree state,
        // character, model), each found through the one before and far from the next runner's:
        // unaided, each link waits for the memory in turn.
        Platform::PrefetchAhead<AIAgent::kPrefetchStages, &AIAgent::Prefetch>(agents, i);
        // Held by value: Update may add agents and move the list's storage, or remove this very
        // agent, and the copy keeps it alive until its step has ended.
        std::shared_ptr<AIAgent> agent = agents[i];
        agent->Update();
    }
}

bool TreeAgentManager::IsLive(const std::shared_ptr<AIAgent>& agent) const {
    return agent && std::find(agents.begin(), agents.end(), agent) != agents.end();
}

// A null or unlisted agent is ignored, so removing the same agent twice does not recycle it twice.
void TreeAgentManager::Remove(const std::shared_ptr<AIAgent>& agent) {
    auto it = agent ? std::find(agents.begin(), agents.end(), agent) : agents.end();
    if (it == agents.end()) return;
    // The argument may refer to the list's own element, which the erase below overwrites or
    // destroys; the copy still names the right agent for the pool.
    std::shared_ptr<AIAgent> keep = agent;
    keep->Clear();
    // Searched for again because Clear may change the list, which would leave the earlier iterator
    // invalid.
    agents.erase(std::find(agents.begin(), agents.end(), keep));
    pool.Recycle(keep);
}

void TreeAgentManager::Enable() {
    for (auto& agent : agents) agent->Active = true;
}

void TreeAgentManager::Disable() {
    for (auto& agent : agents) agent->Active = false;
}

// Deaths of other characters pass without effect. The victim is matched by ID, while
// OnCharacterRevive compares the object itself with the current role.
void TreeAgentManager::OnCharacterDead(const std::any& data) {
    auto* info = PayloadAs<Character::DeadInfo>(data);
    if (!info) return WrongPayload("TreeAgentManager.OnCharacterDead", data);
    const auto& role = Character::CharacterManager::Instance().Role();
    if (role && info->VictimId == role->ID) Disable();
}

void TreeAgentManager::OnCharacterRevive(const std::any& data) {
    auto* revived = PayloadAs<Character::Character>(data);
    if (!revived) return WrongPayload("TreeAgentManager.OnCharacterRevive", data);
    const auto& role = Character::CharacterManager::Instance().Role();
    if (role && revived == role.get()) Enable();
}

// Works without a prior Init, unlike Release, and leaves the workspace untouched.
void TreeAgentManager::ResetForTests() {
    _Drop();
    fileManger.reset();
    if (_subscribed) events_.Unsubscribe();
    _subscribed = false;
    _inited = false;
}

}  // namespace Client
