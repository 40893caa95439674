#pragma once
// The visible body of one character: its object template shown as a model, its visual effects,
// faces, overlay colour, facing flip, shadow and carried props. Models are pooled per template
// path (10 idle each) and parked far away while idle. A path the content does not serve never
// loads; the node's own scene object then stands for the body.
//
// Clip animation, child models, the ragdoll and preloading come later: the animation calls do
// nothing yet, there is no ragdoll and no child model.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/scene/Model.h"
#include "engine/Pool.h"
#include "engine/Singleton.h"
#include "engine/Timer.h"
#include "platform/Math.h"
#include "presentation/FaceManager.h"
#include "presentation/gfx/GfxController.h"
#include "presentation/gfx/IGfxActor.h"

namespace Client::Character {

class Character;

class CharacterModel : public VantorEngine::Model,
                       public IGfxActor,
                       public IFaceActor,
                       public std::enable_shared_from_this<CharacterModel> {
public:
    static const Platform::Color DefaultMatColor;
    static const Platform::Color HurtMatColor;

    CharacterModel();

    void Reset(Character* character);
    void Destroy();
    void Tick(float deltaTime);
    bool IsModelDestroyed() const { return _destroyed; }

    // Visual effects: an id below 1 plays nothing and lasts 0 s.
    float PlayGfx(int gfxID, GfxPlayMode playMode);
    float PlayGfx(int gfxID, int& uniqueID, GfxPlayMode playMode);
    void StopGfx(int id, int uniqueID);
    bool IsGfxPlaying() const;
    void PauseGfx(float time);
    void PauseGfx();
    void ResumeGfx();
    void SetGfxFlip(int num);
    int GetFlipValue() override { return _flipValue; }
    float GfxPauseTime() const { return _gfxPauseTime; }

    // Faces, colour, bones.
    int ChangeFace(int faceID, float lastTime) override;
    int ChangeFace(int faceID, float lastTime, FaceManager::FaceLevel level, bool isOverride);
    void RemoveFace(int uniqueID) { _faceManager->RemoveFace(uniqueID); }
    int GetDefaultFaceID() override;
    void SetOverlayColor(const Platform::Color& color) override;
    // The overlay colour last applied to the renderers.
    const Platform::Color& OverlayColor() const { return _overlayColor; }
    void SetDefaultMaterialColor() { SetOverlayColor(DefaultMatColor); }
    void SetHurtMaterialColor(float lastTime);
    void PlayAudio(const std::string& audioName) override;
    Platform::Transform* GetAttachBone(const std::string& name) override { return GetBone(name); }
    Character* GetCharacter() override { return _character; }
    void ActiveShadow(bool active);
    void SetCarrayingsActive(bool active);
    std::string ToString() const;

    // The template path whose pool the model belongs to: the path it was spawned for, which is
    // also the path it loads (a model that never loaded has no ModelPath of its own).
    const std::string& PoolPath() const { return _poolPath; }

    GfxController& gfxController() { return *_gfxController; }
    FaceManager& faceManager() { return *_faceManager; }

    // Clip animation comes with the animation layer of the characters.
    void PlayAnimation(const std::string& animationName, int playMode, bool force) override {}
    void AdditiveAnimation(const std::string& animationName, int animationLayer) override {}
    void PlayBlendAnimation(const std::string& actionName, float targetWeight, float fadeTime) override {}
    void StopAnimation(const std::string& actionName) override {}
    void PauseAnimation() override {}
    void ResumeAnimation() override {}
    // No ragdoll and no child models yet.
    bool HasRagDoll() const { return false; }
    bool ActiveRagDoll(const Platform::Vector3& force, const Platform::Vector3& torgue) { return false; }
    void DeactiveRagDoll() {}
    void RemoveAllChildModel() {}

protected:
    void OnResourceLoaded(Platform::GameObject* go) override;
    void OnResourceUnloaded(Platform::GameObject* go) override;

private:
    VantorEngine::Timer _matColorTimer;
    float _gfxPauseTime = 0;
    bool _destroyed = false;
    bool _isCarrayingsActive = true;
    Platform::TransformHandle _carrayings;
    Platform::TransformHandle _shadow;
    int _flipValue = 1;
    Platform::Color _overlayColor = DefaultMatColor;
    Character* _character = nullptr;
    std::string _poolPath;
    friend class CharacterModelManager;
    std::unique_ptr<GfxController> _gfxController;
    std::unique_ptr<FaceManager> _faceManager;
};

class CharacterModelPool : public VantorEngine::Pool<std::shared_ptr<CharacterModel>> {
public:
    explicit CharacterModelPool(std::string modelPath) : Pool(10), _modelPath(std::move(modelPath)) {}
    const std::string& ModelPath() const { return _modelPath; }

protected:
    void DestroyItem(std::shared_ptr<CharacterModel>& model) override { model->Dispose(); }
    std::shared_ptr<CharacterModel> CreateItem() override { return std::make_shared<CharacterModel>(); }

private:
    std::string _modelPath;
};

class CharacterModelManager : public VantorEngine::Singleton<CharacterModelManager> {
public:
    // An idle model of the path, or a new one; the caller resets and loads it.
    std::shared_ptr<CharacterModel> Spawn(const std::string& modelPath);
    // Parks the model far away and pools it under its path.
    void Recycle(const std::shared_ptr<CharacterModel>& model);
    std::vector<std::string> GetAllKeys() const;
    void RemovePool(const std::string& modelPath);
    CharacterModelPool* GetPool(const std::string& modelPath);
    void ResetForTests();

private:
    friend class VantorEngine::Singleton<CharacterModelManager>;
    CharacterModelManager() = default;
    std::map<std::string, std::unique_ptr<CharacterModelPool>> _modelPools;
};

}  // namespace Client::Character
