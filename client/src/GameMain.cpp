/*
 * Forwards the platform's callbacks for this object to two singletons, the engine layer and the
 * game. The engine layer is initialised and ticked first, so the game builds on a layer already up
 * to date for the frame. Late ticks and release run the other way round, with the engine layer
 * last.
 */
#include "client/GameMain.h"

#include "engine/VantorMain.h"
#include "client/EntryHooks.h"
#include "client/Game.h"
#include "platform/Application.h"
#include "platform/Time.h"

namespace Client {

GameMain* GameMain::Instance = nullptr;

void GameMain::Awake() {
    Platform::Application::SetTargetFrameRate(60);
    // Set before the two Init calls, so code they run can already reach this object.
    Instance = this;
    InstallEngineHooks();
    VantorEngine::VantorMain::Instance().Init();
    Game::Instance().Init();
}

void GameMain::Update() {
    float dt = Platform::Time::deltaTime();
    VantorEngine::VantorMain::Instance().Tick(dt);
    Game::Instance().Tick(dt);
}

void GameMain::LateUpdate() {
    float dt = Platform::Time::deltaTime();
    Game::Instance().LateTick(dt);
    VantorEngine::VantorMain::Instance().LateTick(dt);
}

void GameMain::FixedUpdate() { Game::Instance().FixedTick(Platform::Time::deltaTime()); }
void GameMain::OnApplicationFocus(bool focus) { Game::Instance().OnApplicationFocus(focus); }
void GameMain::OnApplicationPause(bool pause) { Game::Instance().OnApplicationPause(pause); }

void GameMain::OnApplicationQuit() {
    Game::Instance().Release();
    VantorEngine::VantorMain::Instance().Release();
}

void GameMain::OnDrawGizmos() { Game::Instance().OnDrawGizmos(); }

}  // namespace Client
