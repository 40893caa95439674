#pragma once
// The visible body of one character: its object template shown as a model, its visual effects,
// faces, overlay colour, facing flip, shadow, carried props, clip animation, models hung on its
// bones and a ragdoll. Models are pooled per template path (10 idle each) and parked far away
// while idle. A path the content does not serve never loads; the node's own scene object then
// stands for the body.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/scene/Model.h"
#include "characters/RagdollEnabler.h"
#include "engine/Pool.h"
#include "engine/Singleton.h"
#include "engine/Timer.h"
#include "platform/Math.h"
#include "presentation/face/FaceManager.h"
#include "presentation/gfx/GfxController.h"
#include "presentation/gfx/IGfxActor.h"
#include "presentation/gfx/UniqueGfx.h"

namespace VantorEngine {
class ResourcePreloader;
}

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
    // Asks the memory for the controllers Tick reads. A hint only.
    void PrefetchTick() const;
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

    // Free-standing effects made on this model; they are paused, flipped, finished and released
    // with it. `rotation` is in Euler degrees.
    UniqueGfxRef CreateAndPlayGfx(const std::string& attachBone, const std::string& path, float time,
                                  const Platform::Vector3& position, const Platform::Vector3& rotation, float scale,
                                  bool keepLocal, bool unflippable, bool worldRotation);
    UniqueGfxRef PlayUniqueGfx(const std::string& attachBone, const std::string& path, float time,
                               const Platform::Vector3& position, const Platform::Vector3& rotation, float scale,
                               bool keepLocal, bool unflippable, bool worldRotation) {
        return CreateAndPlayGfx(attachBone, path, time, position, rotation, scale, keepLocal, unflippable, worldRotation);
    }
    // Only an effect of this model's list, and only while the holder is current.
    void StopUniqueGfx(const UniqueGfxRef& gfx);
    void ReleaseSelfGfx();
    const std::vector<UniqueGfxRef>& GfxList() const { return _gfxList; }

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

    // Clip animation. `playMode` is the engine's clip play mode (Platform::PlayMode). A missing
    // clip gives a designer note and changes nothing.
    void PlayAnimation(const std::string& animationName, int playMode, bool force) override;
    void AdditiveAnimation(const std::string& animationName, int animationLayer) override;
    void PlayBlendAnimation(const std::string& actionName, float targetWeight, float fadeTime) override;
    void StopAnimation(const std::string& actionName) override;
    void StopAllAnimation();
    void PauseAnimation() override;
    void ResumeAnimation() override;
    // 0 (after an error line) for a missing clip.
    float GetAnimationLength(const std::string& animationName);
    const std::string& CurActionName() const { return _curActionName; }
    const std::string& CurBlendActionName() const { return _curBlendActionName; }

    // Models hung on this model's bones, by the caller's index; they come from and go back to
    // the recyclable-object manager under their model path.
    std::shared_ptr<VantorEngine::Model> LoadChildModel(int index, const std::string& modelPath,
                                                        const std::string& attachBone);
    void RemoveChildModel(int index);
    void RemoveAllChildModel();
    bool ContainsChildModel(int index) const { return _childModels.count(index) != 0; }
    std::shared_ptr<VantorEngine::Model> GetChildModel(int index) const;

    // Adds this model's resource, and its children's, to the preloader while they load.
    void PreloadCharacterModel(VantorEngine::ResourcePreloader* preloader);

    // The ragdoll: false, changing nothing, without a character or rigid bodies.
    bool HasRagDoll() const;
    bool ActiveRagDoll(const Platform::Vector3& force, const Platform::Vector3& torgue);
    void DeactiveRagDoll();
    RagdollEnabler* Ragdoll() const;

protected:
    void OnResourceLoaded(Platform::GameObject* go) override;
    void OnResourceUnloaded(Platform::GameObject* go) override;

private:
    VantorEngine::Timer _matColorTimer;
    float _gfxPauseTime = 0;
    std::vector<UniqueGfxRef> _gfxList;
    std::vector<UniqueGfxRef> _removeGfxList;
    bool _destroyed = false;
    bool _isCarrayingsActive = true;
    Platform::TransformHandle _carrayings;
    Platform::TransformHandle _shadow;
    int _flipValue = 1;
    Platform::Color _overlayColor = DefaultMatColor;
    Character* _character = nullptr;
    std::string _poolPath;
    std::string _curActionName;
    std::string _curBlendActionName;
    struct ChildModel {
        std::string attachBone;
        std::shared_ptr<VantorEngine::Model> model;
    };
    std::map<int, ChildModel> _childModels;
    Platform::Handle<RagdollEnabler> _ragdollEabler;
    // The designer note for a clip the model lacks; true when the clip exists.
    bool CheckAction(const std::string& name);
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
