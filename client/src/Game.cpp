/*
 * Runs the game's life cycle as four ordered step tables: start-up, tick, late tick and release.
 * Start-up and the two ticks go through _Run, which stops at the first step that throws and passes
 * the failure on, while Release has its own loop that carries on. Each step reaches its manager
 * through a singleton or static call, so the order of the rows is the only statement of which
 * manager must be ready before another. Fixed ticks, focus and pause callbacks bypass the tables
 * and call the managers directly.
 */
#include "client/Game.h"

#include "client/GameSetting.h"
#include "app/SystemApi.h"
#include "app/TimeManager.h"
#include "app/lua/LuaManager.h"
#include "assets/ResourceManager.h"
#include "characters/CharacterManager.h"
#include "debug/SignGestureManager.h"
#include "encounters/DropLocalConfig.h"
#include "encounters/ItemManagers.h"
#include "encounters/teach/TeachManager.h"
#include "encounters/QTEManager.h"
#include "encounters/TreeAgentManager.h"
#include "engine/Console.h"
#include "engine/RecyclableManager.h"
#include "client/FailureLog.h"
#include "client/GameScene.h"
#include "client/GameScripts.h"
#include "client/GameSettings.h"
#include "network/NetManager.h"
#include "platform/CrashReporter.h"
#include "platform/EngineConsole.h"
#include "platform/Exception.h"
#include "presentation/audio/AudioEngine.h"
#include "presentation/camera/CameraManager.h"
#include "presentation/camera/CameraSetting.h"
#include "presentation/EffectManagers.h"
#include "presentation/HudManagers.h"
#include "presentation/hud/MessageUI.h"
#include "presentation/ui/UIPlaySound.h"
#include "skills/ActorManagers.h"

namespace Client {

using VantorEngine::AudioEngine;
using VantorEngine::Console;

namespace {

// The subscribe step and the unsubscribe step both pass this one delegate, built on first use, so
// the removal names exactly what was added.
const Platform::Delegate<void(const std::string&)>& Play2DSoundHook() {
    static const Platform::Delegate<void(const std::string&)> hook(&AudioEngine::Play2DSound);
    return hook;
}

// Gesture A closes the server notice of the login screen.
void OnGestureA(bool clockwise) {
    if (!clockwise) return;
    // The result is ignored: when the module or function is missing, the gesture simply does
    // nothing.
    GameScripts::CallModuleFunction("UI.Login.UILoginController", "GestureCloseServerNotice");
}

// Gesture B shows the host's device id.
void OnGestureB(bool clockwise) {
    if (!clockwise) return;
    std::string id = VantorEngine::VantorSystem::SystemApi().GetSDKDeviceId();
    // An empty id is shown as the word "null", so the box never appears blank.
    MessageUI::Instance().MessageBox(id.empty() ? "null" : id, nullptr, "OK");
}

// Init gets the application id before the handler and the report level are set. A throw anywhere
// here ends the start-up step, so the "set up succeeded" line appears only when every call before
// it returned.
void SetUpCrashReporter() {
    Platform::CrashReporter::Init(GameSettings::CrashReporterAppId());
    Console::Log(Platform::CrashReporter::SetUpNote());
    Console::Log("[CrashReporter] setting up");
    Platform::CrashReporter::EnableExceptionHandler();
    Platform::CrashReporter::SetAutoReportLogLevel(static_cast<int>(Platform::LogType::Error));
    Platform::CrashReporter::Log("crash reporter set up by the game");
    Console::Log("[CrashReporter] set up succeeded");
}

}  // namespace

// The steps that write Game's private fields. The header makes this struct a friend, and its
// functions have the same signature as the lambdas, so they fit into the tables by address.
struct GameSteps {
    static void MainLight(Game& g, float) { g._mainLight = GameScene::FindOrCreateMainLight(); }
    static void Inited(Game& g, float) { g._isInit = true; }
    static void DestroyMainLight(Game& g, float) {
        GameScene::DestroyMainLight(g._mainLight.get());
        // Cleared after the scene object is destroyed, so MainLight() returns null from here on.
        // When start-up ended before the light was found, the handle is already empty and the call
        // above ignores it.
        g._mainLight = nullptr;
    }
};

// The order carries real dependencies. CameraManager comes before AudioEngine because the audio
// step takes the main camera's object as its listener. The game settings step can throw when the
// device config is missing, and then Inited is not reached and the flag stays as it was. The four
// rows after Inited already run with IsInited() true. Lambdas without captures convert to the
// plain function pointer in Step, so a row cannot carry state of its own.
const std::vector<Game::Step>& Game::InitSteps() {
    static const std::vector<Step> steps = {
        {"TimeManager.Reset", [](Game&, float) { TimeManager::Instance().Reset(); }},
        {"CameraManager.Init", [](Game&, float) { VantorEngine::CameraManager::Instance().Init(); }},
        {"AudioEngine.Init",
         [](Game&, float) {
             AudioEngine::Init();
             // MainCamera is dereferenced without a check, so the camera step must have set it by
             // now.
             Platform::GameObject* rig = VantorEngine::CameraManager::Instance().MainCamera->GameObject();
             AudioEngine::SetDefaultListener(rig);
         }},
        {"UIPlaySound.Subscribe", [](Game&, float) { VantorEngine::UIPlaySound::Play2DSound().Add(Play2DSoundHook()); }},
        {"RecyclableManager.Init", [](Game&, float) { VantorEngine::RecyclableManager::Instance().Init(); }},
        {"ResourceManager.Init", [](Game&, float) { VantorEngine::ResourceManager::Instance().Init(); }},
        {"TargetTextureManager.Init", [](Game&, float) { VantorEngine::TargetTextureManager::Instance().Init(); }},
        {"GfxManager.Init",
         [](Game&, float) {
             GfxManager::Instance().Init();
             GfxManager::Instance().EnableGfxCache = true;
         }},
        {"ScreenEffectManager.Init", [](Game&, float) { ScreenEffectManager::Instance().Init(); }},
        {"TreeAgentManager.Init", [](Game&, float) { TreeAgentManager::Instance().Init(); }},
        {"QTEManager.Init", [](Game&, float) { QTEManager::Instance().Init(); }},
        {"DropLocalConfig.Create", [](Game&, float) { Drop::DropLocalConfig::Instance(); }},
        {"NpcManager.Init", [](Game&, float) { Npc::NpcManager::Instance().Init(); }},
        {"InteractionManager.Init", [](Game&, float) { Interaction::InteractionManager::Instance().Init(); }},
        {"IndicationManager.Init", [](Game&, float) { Indication::IndicationManager::Instance().Init(); }},
        {"SettlementManager.Init", [](Game&, float) { Settlement::SettlementManager::Instance().Init(); }},
        {"TeachManager.Init", [](Game&, float) { Teach::TeachManager::Instance().Init(); }},
        {"NetManager.Init", [](Game&, float) { NetManager::Instance().Init(); }},
        {"LuaManager.Init", [](Game&, float) { LuaManager::Instance().Init(); }},
        {"MainLight", &GameSteps::MainLight},
        {"GameSetting.InitSettings", [](Game&, float) { GameSetting::Instance().InitSettings(); }},
        {"CameraSetting.AdjustCameraRect",
         [](Game&, float) {
             // Uses MainCamera as well, so this row must also stay behind CameraManager.Init.
             CameraSetting::AdjustCameraRect(VantorEngine::CameraManager::Instance().MainCamera->GetCamera());
         }},
        {"Inited", &GameSteps::Inited},
        {"GestureA", [](Game&, float) { VantorEngine::SignGestureManager::Instance().Add(8, 90, &OnGestureA); }},
        {"CrashReporter", [](Game&, float) { SetUpCrashReporter(); }},
        {"DeviceIdLine",
         [](Game&, float) {
             Console::Log("Android SDK Device Id : {0}", VantorEngine::VantorSystem::SystemApi().GetSDKDeviceId());
         }},
        {"GestureB", [](Game&, float) { VantorEngine::SignGestureManager::Instance().Add(12, 90, &OnGestureB); }},
    };
    return steps;
}

// Time is updated first, so the managers below see this frame's clock. Receiving comes before the
// scripts and the fight managers, and TickSend comes last, after all of them have done their work
// for the frame. A step that throws skips the rest of this frame's rows, including TickSend; the
// next frame starts again from the top.
const std::vector<Game::Step>& Game::TickSteps() {
    static const std::vector<Step> steps = {
        {"TimeManager.Update", [](Game&, float) { TimeManager::Instance().Update(); }},
        {"NetManager.TickRecv", [](Game&, float dt) { NetManager::Instance().TickRecv(dt); }},
        {"NetManager.Tick", [](Game&, float dt) { NetManager::Instance().Tick(dt); }},
        {"LuaManager.Tick", [](Game&, float dt) { LuaManager::Instance().Tick(dt); }},
        {"GfxManager.Tick", [](Game&, float dt) { GfxManager::Instance().Tick(dt); }},
        {"CharacterManager.Tick", [](Game&, float dt) { Character::CharacterManager::Instance().Tick(dt); }},
        {"SubCasterManager.Tick", [](Game&, float dt) { Skill::SubCasterManager::Instance().Tick(dt); }},
        {"BuffDummyActorManager.Tick", [](Game&, float dt) { Skill::BuffDummyActorManager::Instance().Tick(dt); }},
        {"ScreenEffectManager.Tick", [](Game&, float dt) { ScreenEffectManager::Instance().Tick(dt); }},
        {"DropManager.Tick", [](Game&, float dt) { DropManager::Instance().Tick(dt); }},
        {"CommodityManager.Tick", [](Game&, float dt) { CommodityManager::Instance().Tick(dt); }},
        {"NpcManager.Tick", [](Game&, float dt) { Npc::NpcManager::Instance().Tick(dt); }},
        {"TransferManager.Tick", [](Game&, float dt) { TransferManager::Instance().Tick(dt); }},
        {"InteractionManager.Tick", [](Game&, float dt) { Interaction::InteractionManager::Instance().Tick(dt); }},
        {"IndicationManager.Tick", [](Game&, float dt) { Indication::IndicationManager::Instance().Tick(dt); }},
        {"TreeAgentManager.Tick", [](Game&, float dt) { TreeAgentManager::Instance().Tick(dt); }},
        {"NetManager.TickSend", [](Game&, float dt) { NetManager::Instance().TickSend(dt); }},
    };
    return steps;
}

// The camera moves before the listener row reads its position, and the audio engine updates after
// that. With the rows swapped, sound would be placed by the previous frame's camera.
const std::vector<Game::Step>& Game::LateTickSteps() {
    static const std::vector<Step> steps = {
        {"LuaManager.LateTick", [](Game&, float dt) { LuaManager::Instance().LateTick(dt); }},
        {"CameraManager.LateTick", [](Game&, float dt) { VantorEngine::CameraManager::Instance().LateTick(dt); }},
        {"AudioListener",
         [](Game&, float) {
             // The listener sits at the point the camera follows, not at the camera.
             auto& rig = *VantorEngine::CameraManager::Instance().MainCamera;
             Platform::Vector3 forward = rig.GetForward();
             // Steps forward from the camera by the follow distance. With the camera at (0, 0,
             // -10), forward (0, 0, 1) and a distance of 10, the listener lands at (0, 0, 0). The
             // facing and up directions are still the camera's.
             AudioEngine::UpdateListener(rig.GetPosition() + forward * rig.FollowDistance, forward, rig.GetUp());
         }},
        {"AudioEngine.LateUpdate", [](Game&, float) { AudioEngine::LateUpdate(); }},
    };
    return steps;
}

// Lua is closed first, so scripts are gone before the managers they use are released. The resource
// and recyclable managers follow the gameplay and effect managers, and the sound hook is removed
// before the audio engine is released, so no interface sound is sent to a closed engine. This is
// not an exact mirror of start-up: QTEManager, for one, is started before NpcManager and also
// released before it.
const std::vector<Game::Step>& Game::ReleaseSteps() {
    static const std::vector<Step> steps = {
        {"LuaManager.Dispose", [](Game&, float) { LuaManager::Instance().Dispose(); }},
        {"NetManager.Release", [](Game&, float) { NetManager::Instance().Release(); }},
        {"TreeAgentManager.Release", [](Game&, float) { TreeAgentManager::Instance().Release(); }},
        {"QTEManager.Release", [](Game&, float) { QTEManager::Instance().Release(); }},
        {"InteractionManager.Release", [](Game&, float) { Interaction::InteractionManager::Instance().Release(); }},
        {"IndicationManager.Release", [](Game&, float) { Indication::IndicationManager::Instance().Release(); }},
        {"NpcManager.Release", [](Game&, float) { Npc::NpcManager::Instance().Release(); }},
        {"DropLocalConfig.Save", [](Game&, float) { Drop::DropLocalConfig::Instance().Save(); }},
        {"SettlementManager.Release", [](Game&, float) { Settlement::SettlementManager::Instance().Release(); }},
        {"TeachManager.Release", [](Game&, float) { Teach::TeachManager::Instance().Release(); }},
        {"ScreenEffectManager.Release", [](Game&, float) { ScreenEffectManager::Instance().Release(); }},
        {"GfxManager.Release", [](Game&, float) { GfxManager::Instance().Release(); }},
        {"TargetTextureManager.Release", [](Game&, float) { VantorEngine::TargetTextureManager::Instance().Release(); }},
        {"ResourceManager.Dispose", [](Game&, float) { VantorEngine::ResourceManager::Instance().Dispose(); }},
        {"RecyclableManager.Release", [](Game&, float) { VantorEngine::RecyclableManager::Instance().Release(); }},
        {"UIPlaySound.Unsubscribe", [](Game&, float) { VantorEngine::UIPlaySound::Play2DSound().Remove(Play2DSoundHook()); }},
        {"AudioEngine.Release", [](Game&, float) { AudioEngine::Release(); }},
        {"DestroyMainLight", &GameSteps::DestroyMainLight},
    };
    return steps;
}

namespace {

// Call only while a failure is being handled: the bare throw raises that failure again to learn
// its type, and with none in flight it would end the process. Returns the message alone, without
// the stack text that LogCaughtFailure adds.
std::string CurrentFailureText() {
    try {
        throw;
    } catch (const std::exception& e) {
        return Platform::ExceptionMessage(e);
    } catch (...) {
        return "unknown failure";
    }
}

}  // namespace

// Runs the rows in order and lets the first failure out to the caller. nameFailedStep is true only
// for Init; the ticks pass false, so a failure there writes no line here and leaves the start-up
// report alone.
void Game::_Run(const std::vector<Step>& steps, const char* sequence, float deltaTime, bool nameFailedStep) {
    for (const auto& step : steps) {
        try {
            // Called inside the try, so an observer that throws counts as a failure of the step it
            // was told about, and that step does not run.
            if (observer_) observer_(sequence, step.name);
            step.run(*this, deltaTime);
        } catch (...) {
            // The entry object's guard logs the failure itself; at start-up this line says where
            // it was, and the start-up report keeps it for whoever runs the game.
            if (nameFailedStep) {
                Console::LogError("[Game.{0}] step {1} failed", sequence, step.name);
                // Still inside the catch block, as CurrentFailureText requires. A NetManager.Init
                // step that throws "no config" gives "step NetManager.Init failed: no config".
                startFailure_ = std::string("step ") + step.name + " failed: " + CurrentFailureText();
            }
            // Passes on the original exception object with its type, so the caller can still read
            // its message and stack.
            throw;
        }
    }
}

void Game::Init() {
    // Emptied first, so a successful second start does not keep the reason of an earlier failed
    // one.
    startFailure_.clear();
    _Run(InitSteps(), "Init", 0, true);
}

// Unlike start-up, a failing step does not end the release: what the later steps free would
// otherwise stay held, and the entry object releases only once.
void Game::Release() {
    // Counts for this release only, not across several.
    failedReleaseSteps_ = 0;
    // Does not use _Run, which would leave the loop at the first failure.
    for (const auto& step : ReleaseSteps()) {
        try {
            if (observer_) observer_("Release", step.name);
            step.run(*this, 0);
        } catch (...) {
            ++failedReleaseSteps_;
            Console::LogError("[Game.{0}] step {1} failed", "Release", step.name);
            // Lua is closed first, so the later steps have no traceback to add.
            LogCaughtFailure(false);
        }
    }
}
void Game::Tick(float deltaTime) { _Run(TickSteps(), "Tick", deltaTime, false); }
void Game::LateTick(float deltaTime) { _Run(LateTickSteps(), "LateTick", deltaTime, false); }
// Has a single receiver and so no step table; a step observer is not told of fixed ticks.
void Game::FixedTick(float deltaTime) { LuaManager::Instance().FixedTick(deltaTime); }

void Game::OnApplicationFocus(bool focus) {
    AudioEngine::OnFocus(focus);
    LuaManager::Instance().OnFocus(focus);
    TimeManager::Instance().OnApplicationFocus(focus);
}

// The platform's pause, which leaves isPause_ alone: IsPause() reports only the game's own pause.
// An app sent to the background while the scripts have paused the game is still paused by them
// when it returns.
void Game::OnApplicationPause(bool pause) {
    AudioEngine::OnPause(pause);
    LuaManager::Instance().OnPause(pause);
    TimeManager::Instance().OnApplicationPause(pause);
}

void Game::OnPause(bool pause) {
    // Requests are not counted. Two calls with true pause once, and a single call with false
    // resumes. Because SetIsPause writes the same flag without telling the clock or the audio, a
    // call here that matches a value set that way also returns without effect.
    if (pause == isPause_) return;
    isPause_ = pause;
    TimeManager::Instance().OnPause(pause);
    if (pause) {
        AudioEngine::PauseAllExceptUI();
        AudioEngine::RenderAudio();
    } else {
        AudioEngine::ResumeAllExceptUI();
    }
}

Platform::Light* Game::MainLight() const { return _mainLight.get(); }

// The handle may be empty, before start-up or after release, in which case null is passed on.
void Game::ResetMainLight() { GameScene::ResetMainLight(_mainLight.get()); }

void Game::OnDrawGizmos() {
    Skill::SubCasterManager::Instance().OnDrawGizmos();
    Character::CharacterManager::Instance().OnDrawGizmos();
}

// Clears only this object's own fields; the managers started by Init keep their state.
void Game::ResetForTests() {
    isPause_ = false;
    _isInit = false;
    // Drops the reference without destroying the light's scene object, which is the release step's
    // work.
    _mainLight = nullptr;
    observer_ = nullptr;
    failedReleaseSteps_ = 0;
    startFailure_.clear();
}

}  // namespace Client
