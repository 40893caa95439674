#pragma once
// The effect preview tool: a singleton that owns the preview character, keeps one free-standing
// effect, finds the follow camera on the main camera and drives the sound facade, the gfx
// manager and the camera rig; and the scene's entry component, which ticks it and reads keys.
#include <memory>
#include <string>

#include "debug/scenes/CameraFlow.h"
#include "debug/scenes/GfxCharater.h"
#include "platform/Behaviour.h"
#include "presentation/gfx/UniqueGfx.h"

namespace VantorEngine {

class GfxEditorGame {
public:
    // Made with its preview character on first use.
    static GfxEditorGame& Instance();
    static void ResetForTests();

    void Init(Platform::Transform* parent);
    void ReloadCharacterModel(const std::string& path, Platform::Transform* parent);
    void RebuildCharacter(const std::string& path);
    void ReloadWeaponModel(const std::string& path, const std::string& attachBone);
    void Clear();
    void _SetCameraFlow();

    void PlayGfx(const Client::GfxDataPtr& gfxData, Client::GfxPlayMode playMode);
    void PlayGfxAction(int id);
    // Every timeline of the id, whatever its play id.
    void StopGfxAction(int id);
    void PauseGfxAction(int id);
    void ResumeGfxAction(int id);
    void PlayUniqueGfx();
    void PauseUniqueGfx();
    void ResumeUniqueGfx();
    void ChangeUniqueGfxDuration(float duration);

    void FollowHostPlayer();
    void RotateRoundPlayer();
    void Zoom();
    void ZoomExit();
    void ChangeZoomDirectionFrom();
    void ChangeZoomDirectionTo();
    void MoveCamera(const Platform::Vector3& dir, float time);
    // An endless shake in a random whole-number direction.
    void Damp();
    // A shake of 4 to 14 s in a random whole-number direction.
    void DampTime();

    // The entry component's hooks.
    void Tick(float deltaTime);
    void LateTick();
    void OnFocus(bool focus);
    void OnPause(bool pause);
    void Quit();

    const std::shared_ptr<GfxCharater>& Charater() const { return _gfxCharater; }
    const Client::UniqueGfxRef& CachedGfx() const { return _cachedGfx; }
    CameraFlow* cameraFlow() const { return _cameraFlow.get(); }

private:
    GfxEditorGame();
    void _CheckCreateCharater();
    Client::UniqueGfx* _Kept(const char* operation) const;

    Client::UniqueGfxRef _cachedGfx;
    std::shared_ptr<GfxCharater> _gfxCharater;
    Platform::Handle<CameraFlow> _cameraFlow;
};

class GfxEditorMain : public Platform::Behaviour {
public:
    // The preview model's parent; set in the scene before the component wakes.
    Platform::TransformHandle hero;
    // Set at creation, cleared at quit.
    static GfxEditorMain* Instance;

    void PlayGfx(const Client::GfxDataPtr& gfxData, Client::GfxPlayMode playMode);
    void PlayGfxAction(int id);
    void Clear();
    void ReloadCharacterModel(const std::string& path);
    void ReloadWeaponModel(const std::string& path, const std::string& attachBone);

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnGUI() override {}
    void OnApplicationFocus(bool focus) override;
    void OnApplicationPause(bool pause) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    GfxEditorGame* _game = nullptr;
};

}  // namespace VantorEngine
