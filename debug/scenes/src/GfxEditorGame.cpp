/*
 * Previews effects on a single character: the game object owns the character, one reusable effect
 * and the link to the camera, while the scene component GfxEditorMain feeds it engine events and
 * keys. Awake creates and initialises the game, Start loads the sound bank, Update advances
 * character, camera target and effects, and LateUpdate closes the frame for audio. Models can be
 * swapped at any time, so the camera target and the effect's attach bone are looked up again at
 * each use. Quitting shuts down audio and resources and drops the component's pointer, which stops
 * further ticks.
 */
#include "debug/scenes/GfxEditorGame.h"

#include "SceneMessages.h"
#include "assets/ResourceManager.h"
#include "engine/VantorMain.h"
#include "platform/Application.h"
#include "platform/EngineConsole.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/scene/Camera.h"
#include "presentation/audio/AudioEngine.h"
#include "presentation/camera/CameraManager.h"
#include "presentation/gfx/GfxGameObject.h"
#include "presentation/gfx/GfxManager.h"

namespace VantorEngine {

namespace M = SceneMessages;
using Client::GfxController;
using Platform::Input;
using Platform::KeyCode;
using Platform::Vector3;

namespace {

// The slot is allocated once and never freed, so the game is not destroyed along with other
// statics at program exit. Only ResetForTests empties it.
std::unique_ptr<GfxEditorGame>& Slot() {
    static auto* slot = new std::unique_ptr<GfxEditorGame>();
    return *slot;
}

AdvancedCamera& Rig() { return *CameraManager::Instance().MainCamera; }

// Each axis one of -2, -1, 0 and 1, drawn x, y, z.
Vector3 DrawDirection() {
    const float x = static_cast<float>(Platform::Random::Range(-2, 2));
    const float y = static_cast<float>(Platform::Random::Range(-2, 2));
    const float z = static_cast<float>(Platform::Random::Range(-2, 2));
    return {x, y, z};
}

constexpr float kKeptGfxLife = 10;
constexpr float kKeyDuration = 10;
constexpr float kMoveTime = 1;

}  // namespace

// Created on first use, and again on the first use after a reset.
GfxEditorGame& GfxEditorGame::Instance() {
    auto& slot = Slot();
    if (!slot) slot.reset(new GfxEditorGame());
    return *slot;
}

// Pointers and references taken from Instance() dangle after this, including the one GfxEditorMain
// keeps, so no such component may still be running.
void GfxEditorGame::ResetForTests() { Slot().reset(); }

// The character exists from construction on, which is why Init can use it without a check.
GfxEditorGame::GfxEditorGame() { _CheckCreateCharater(); }

void GfxEditorGame::_CheckCreateCharater() {
    if (!_gfxCharater) _gfxCharater = std::make_shared<GfxCharater>();
}

void GfxEditorGame::Init(Platform::Transform* parent) {
    AudioEngine::Init();
    Platform::Camera* camera = Platform::Camera::main();
    // With no main camera the default listener is set to null.
    AudioEngine::SetDefaultListener(camera ? camera->gameObject() : nullptr);
    Client::GfxManager::Instance().Init();
    Client::GfxManager::Instance().EnableGfxCache = true;
    // Has to precede Reset below, which starts loading the model.
    ResourceManager::Instance().Init();
    // Set before Reset because the character reads its parent when the load ends, and that may be
    // as early as inside the call.
    _gfxCharater->parent = parent;
    _gfxCharater->Reset();
    _SetCameraFlow();
}

// Stores the path first, since Reset loads whatever path is stored. It also clears running effects
// and may change the parent; RebuildCharacter swaps only the model and leaves both as they are.
void GfxEditorGame::ReloadCharacterModel(const std::string& path, Platform::Transform* parent) {
    _CheckCreateCharater();
    _gfxCharater->SetModelPath(path);
    _gfxCharater->parent = parent;
    _gfxCharater->Reset();
    _SetCameraFlow();
}

void GfxEditorGame::RebuildCharacter(const std::string& path) {
    if (_gfxCharater) _gfxCharater->ReloadModel(path);
}

void GfxEditorGame::ReloadWeaponModel(const std::string& path, const std::string& attachBone) {
    if (_gfxCharater) _gfxCharater->AttachBone(path, attachBone);
}

// Releases the pooled effect objects; the character's own controller is not touched.
void GfxEditorGame::Clear() { Client::GfxEffectGameObjectPools::Release(); }

// Looks the component up once and keeps it for Tick, so it must run again if the main camera
// changes.
void GfxEditorGame::_SetCameraFlow() {
    Platform::Camera* camera = Platform::Camera::main();
    _cameraFlow = camera ? camera->GetComponent<CameraFlow>() : nullptr;
}

void GfxEditorGame::PlayGfx(const Client::GfxDataPtr& gfxData, Client::GfxPlayMode playMode) {
    if (_gfxCharater) _gfxCharater->PlayGfx(gfxData, playMode);
}

void GfxEditorGame::PlayGfxAction(int id) {
    if (_gfxCharater) _gfxCharater->PlayGfx(id);
}

void GfxEditorGame::StopGfxAction(int id) {
    // AllEffects takes the place of a single effect's id here and in the pause and resume calls,
    // because the ids returned by PlayGfx are not kept.
    if (_gfxCharater) _gfxCharater->StopGfx(id, GfxController::AllEffects);
}

void GfxEditorGame::PauseGfxAction(int id) {
    if (_gfxCharater) _gfxCharater->PauseGfx(id, GfxController::AllEffects);
}

void GfxEditorGame::ResumeGfxAction(int id) {
    if (_gfxCharater) _gfxCharater->ResumeGfx(id, GfxController::AllEffects);
}

// Single way to the kept effect. It can be missing, for example before the first PlayUniqueGfx, so
// callers test the result for null.
Client::UniqueGfx* GfxEditorGame::_Kept(const char* operation) const { return _cachedGfx.Get(operation); }

void GfxEditorGame::PlayUniqueGfx() {
    if (!_gfxCharater) return;
    // Made once; later plays reuse it without handing it to the manager again.
    if (_cachedGfx.IsNull()) _cachedGfx = Client::GfxManager::Instance().CreateUniqueGfx(_gfxCharater.get());
    Client::UniqueGfx* gfx = _Kept("PlayUniqueGfx");
    if (!gfx) return;
    // The whole setup is repeated on each play: after a model reload the old bone is gone and the
    // effect needs the new one. All of it has to be in place before Play.
    gfx->SetAttachTransform(_gfxCharater->GetAttachBone(M::RootBone));
    gfx->SetResourcePath(M::PreviewGfxPath);
    gfx->SetLifeTime(kKeptGfxLife);
    gfx->AutoFinish = false;
    gfx->AudioEvent = M::PreviewGfxSound;
    gfx->SetCharacter(_gfxCharater.get());
    gfx->ActionName = M::PreviewGfxAction;
    gfx->Play(true);
}

void GfxEditorGame::PauseUniqueGfx() {
    if (Client::UniqueGfx* gfx = _Kept("PauseUniqueGfx")) gfx->Pause();
}

void GfxEditorGame::ResumeUniqueGfx() {
    if (Client::UniqueGfx* gfx = _Kept("ResumeUniqueGfx")) gfx->Resume();
}

void GfxEditorGame::ChangeUniqueGfxDuration(float duration) {
    if (Client::UniqueGfx* gfx = _Kept("ChangeUniqueGfxDuration")) gfx->ChangeDuration(duration);
}

// The rig is given the shared pointer to the character, not a model transform, which a reload
// would replace.
void GfxEditorGame::FollowHostPlayer() { Rig().Follow(_gfxCharater); }

void GfxEditorGame::RotateRoundPlayer() {
    // The offset lifts the followed point by 5 units, and the turn is about the vertical axis.
    Rig().FollowRelativePosition = Vector3(0, 5, 0);
    Rig().RotateRound(Vector3(0, 1, 0), 0.3f, _gfxCharater);
}

void GfxEditorGame::Zoom() { Platform::EngineConsole::Log(M::ZoomLog); }

void GfxEditorGame::ZoomExit() {
    Platform::EngineConsole::Log(M::ZoomExitLog);
    Rig().ZoomExit();
}

void GfxEditorGame::ChangeZoomDirectionFrom() { Rig().ChangeZoomDirection(ZoomTargetDirection::From, 1, true, nullptr); }
void GfxEditorGame::ChangeZoomDirectionTo() { Rig().ChangeZoomDirection(ZoomTargetDirection::To, 1, true, nullptr); }

// The target is relative to where the camera is at the call: from (0, 3, 0) an upward step aims at
// (0, 4, 0). Steps made during a move start from the position reached so far.
void GfxEditorGame::MoveCamera(const Vector3& dir, float time) { Rig().MoveTo(Rig().GetPosition() + dir, time); }

void GfxEditorGame::Damp() { Rig().Damp(30, 1, 1, DrawDirection(), -1); }

void GfxEditorGame::DampTime() {
    // The direction is drawn before the other numbers, so a seeded run repeats only as long as
    // this order is kept.
    const Vector3 direction = DrawDirection();
    const int frequency = Platform::Random::Range(1, 2);
    // The upper end is left out, so the time is a whole number from 4 to 14.
    const int dampTime = Platform::Random::Range(4, 15);
    Rig().Damp(0, 4, static_cast<float>(frequency), direction, static_cast<float>(dampTime));
}

void GfxEditorGame::Tick(float deltaTime) {
    if (_gfxCharater) _gfxCharater->Tick(deltaTime);
    // Set anew each frame because a reload gives the character a different root. While no model is
    // loaded the target is null.
    if (CameraFlow* flow = _cameraFlow.get()) flow->target = _gfxCharater ? _gfxCharater->ModelRoot() : nullptr;
    Client::GfxManager::Instance().Tick(deltaTime);
}

void GfxEditorGame::LateTick() { AudioEngine::LateUpdate(); }
void GfxEditorGame::OnFocus(bool focus) { AudioEngine::OnFocus(focus); }
void GfxEditorGame::OnPause(bool pause) { AudioEngine::OnPause(pause); }

void GfxEditorGame::Quit() {
    // Sounds are stopped while the engine still runs; after Release there would be nothing left to
    // stop them with.
    AudioEngine::StopAll();
    AudioEngine::Release();
    ResourceManager::Instance().Dispose();
}

// ---- GfxEditorMain

GfxEditorMain* GfxEditorMain::Instance = nullptr;

// The hero transform must be assigned before the component wakes, as Init passes it on as the
// model's parent.
void GfxEditorMain::Awake() {
    Platform::Application::SetRunInBackground(true);
    Platform::Application::SetTargetFrameRate(60);
    _game = &GfxEditorGame::Instance();
    _game->Init(hero.get());
    // Published after Init, so code that finds a non-null Instance gets a game that is ready.
    Instance = this;
}

// Loading a bank needs the audio engine, which Awake has started through Init.
void GfxEditorMain::Start() { AudioEngine::LoadBank(M::EffectBank); }

void GfxEditorMain::Update() {
    if (_game) {
        const float dt = Platform::Time::deltaTime();
        _game->Tick(dt);
        VantorEngineMain::Tick(dt);
    }
    GfxEditorGame& game = GfxEditorGame::Instance();
    if (Input::GetKeyDown(KeyCode::DownArrow)) game.MoveCamera(Vector3(0, -1, 0), kMoveTime);
    if (Input::GetKeyDown(KeyCode::UpArrow)) game.MoveCamera(Vector3(0, 1, 0), kMoveTime);
    if (Input::GetKeyDown(KeyCode::LeftArrow)) game.MoveCamera(Vector3(-1, 0, 0), kMoveTime);
    if (Input::GetKeyDown(KeyCode::RightArrow)) game.MoveCamera(Vector3(1, 0, 0), kMoveTime);
    if (Input::GetKeyDown(KeyCode::F)) game.Damp();
    if (Input::GetKeyDown(KeyCode::G)) game.DampTime();
    if (Input::GetKeyDown(KeyCode::A)) game.PlayUniqueGfx();
    if (Input::GetKeyDown(KeyCode::S)) game.PauseUniqueGfx();
    if (Input::GetKeyDown(KeyCode::D)) game.ResumeUniqueGfx();
    // F has two effects in one press: the camera is damped above, and the kept effect, if there is
    // one, gets a duration of 10.
    if (Input::GetKeyDown(KeyCode::F)) game.ChangeUniqueGfxDuration(kKeyDuration);
}

void GfxEditorMain::LateUpdate() {
    // Audio is updated after the frame's Update calls, so it hears the positions they produced.
    if (_game) _game->LateTick();
}

void GfxEditorMain::OnApplicationFocus(bool focus) {
    if (_game) _game->OnFocus(focus);
}

void GfxEditorMain::OnApplicationPause(bool pause) {
    if (_game) _game->OnPause(pause);
}

void GfxEditorMain::OnApplicationQuit() {
    if (_game) _game->Quit();
    // Cleared so that update, focus and pause events arriving after the shutdown do nothing.
    _game = nullptr;
    if (Instance == this) Instance = nullptr;
}

void GfxEditorMain::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GfxEditorMain::PlayGfx(const Client::GfxDataPtr& gfxData, Client::GfxPlayMode playMode) {
    if (_game) _game->PlayGfx(gfxData, playMode);
}

void GfxEditorMain::PlayGfxAction(int id) {
    if (_game) _game->PlayGfxAction(id);
}

void GfxEditorMain::Clear() {
    if (_game) _game->Clear();
}

void GfxEditorMain::ReloadCharacterModel(const std::string& path) {
    // The hero is passed again, so the new model hangs in the same place as the first.
    if (_game) _game->ReloadCharacterModel(path, hero.get());
}

void GfxEditorMain::ReloadWeaponModel(const std::string& path, const std::string& attachBone) {
    // Goes straight to the character, with the same result as the game's own ReloadWeaponModel.
    if (_game && _game->Charater()) _game->Charater()->AttachBone(path, attachBone);
}

}  // namespace VantorEngine
