#pragma once
// The effect preview's character: a model (an object template of the resource layer) under a
// parent the tool gives, its clip animation, and a gfx controller of its own on which effect
// timelines play. It has no character data, face or facing: those answer with fixed values.
// Made and held through a shared pointer (the camera rig follows it).
#include <memory>
#include <string>
#include <vector>

#include "assets/resource/ResourcePrefab.h"
#include "assets/scene/Node.h"
#include "platform/animation/Animation.h"
#include "platform/render/Material.h"
#include "presentation/gfx/GfxController.h"
#include "presentation/gfx/IGfxActor.h"

namespace VantorEngine {

class GfxCharater : public ITransform, public Client::IGfxActor {
public:
    GfxCharater();
    ~GfxCharater() override;
    GfxCharater(const GfxCharater&) = delete;
    GfxCharater& operator=(const GfxCharater&) = delete;

    const std::string& ModelPath() const { return _modelPath; }
    void SetModelPath(const std::string& path) { _modelPath = path; }

    // Where the model instance goes.
    Platform::TransformHandle parent;
    // The model's own material instances, collected at each load.
    std::vector<std::shared_ptr<Platform::Material>> materials;

    // Reloads the model and disposes the gfx controller (once in the actor's life).
    void Reset();
    // Loads the lower-cased path; ModelPath keeps the text as given.
    void ReloadModel(const std::string& path);
    // Loads ModelPath as it stands.
    void _ReloadModel();
    // The started timeline's play id; -2147483648 when nothing played.
    int PlayGfx(const Client::GfxDataPtr& gfxData, Client::GfxPlayMode playMode);
    int PlayGfx(int id);
    void PauseGfx(int id, int uniqueID);
    void ResumeGfx(int id, int uniqueID);
    void StopGfx(int id, int uniqueID);
    void ClearGfxs();
    void Tick(float deltaTime);
    // Destroys the model instance.
    void Destroy();
    // An instance of another template from its pool, on the bone (the earlier ones destroyed).
    void AttachBone(const std::string& modelPath, const std::string& attachBone);

    Platform::GameObject* ModelInstance() const { return _model.get(); }
    Platform::Transform* ModelRoot() const { return _modelRoot.get(); }
    const std::string& CurActionName() const { return _curActionName; }
    const std::vector<Platform::Handle<Platform::GameObject>>& ChildrenBones() const { return _childrenBones; }
    Client::GfxController& gfxController() { return *_gfxController; }

    // ITransform: the model root's world pose; zero and identity before the first load.
    Vector3 GetPosition() const override;
    Quaternion GetRotation() const override;
    void SetPosition(const Vector3& position) override;
    void SetRotation(const Quaternion& rotation) override;

    // IGfxActor. A clip the model lacks is left alone.
    void PlayAnimation(const std::string& animationName, int playMode, bool force) override;
    void AdditiveAnimation(const std::string& animationName, int animationLayer) override;
    void PlayBlendAnimation(const std::string& animNam, float targetWeight, float fadeTime) override;
    void StopAnimation(const std::string& actionName) override;
    void PauseAnimation() override;
    void ResumeAnimation() override;
    void PlayAudio(const std::string& audioName) override;
    int ChangeFace(int faceID, float lastTime) override;
    int GetFlipValue() override;
    void SetOverlayColor(const Platform::Color& color) override;
    // The named bone, else "hh_root", else the model root; null before the first load.
    Platform::Transform* GetAttachBone(const std::string& attachBoneName) override;
    Client::Character::Character* GetCharacter() override { return nullptr; }

private:
    void _Load(const std::string& path);
    void _OnResourceLoaded(const ResourcePrefabPtr& prefab);
    void _SetSpeed(float speed);

    std::string _modelPath;
    Platform::Handle<Platform::Animation> _animation;
    std::vector<Platform::Handle<Platform::GameObject>> _childrenBones;
    Platform::Handle<Platform::GameObject> _model;
    Platform::TransformHandle _modelRoot;
    std::string _curActionName;
    std::unique_ptr<Client::GfxController> _gfxController;
};

}  // namespace VantorEngine
