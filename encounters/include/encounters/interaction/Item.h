#pragma once
// The base of the room's items: an id, a model from the recyclable pools by object-template
// path, and a transform kept on the item while the model has none. Animations asked for before
// the model has loaded are played once it has.
#include <memory>
#include <set>
#include <string>

#include "assets/scene/Model.h"
#include "encounters/interaction/IIteractionItem.h"

namespace Client {

class Item : public Interaction::IIteractionItem {
public:
    ~Item() override = default;

    std::string GetId() const override { return ID(); }
    Platform::Vector3 GetPosition() const override { return _position; }
    void SetPosition(const Platform::Vector3& pos) override;
    void SetRotation(const Platform::Quaternion& rotation);
    // Only with a transform: the stored rotation follows what the transform made of it.
    void SetRotation(const Platform::Vector3& euler);
    void LookAt(const Platform::Vector3& target);
    void SetScale(const Platform::Vector3& scale);
    Platform::Quaternion GetRotation() const { return _rotation; }
    Platform::Vector3 GetScale() const { return _scale; }

    void Init(const std::string& path) { _ReloadModel(path); }
    // Once: the model goes back to its pool, the pending animations and the cells are dropped.
    virtual void Destroy();
    virtual void Tick(float deltaTime);
    void PlayAnimation(const std::string& name) { _Play(_pending, name, false); }
    void PlayAnimationQueued(const std::string& name) { _Play(_pendingQueued, name, true); }

    bool IsDisposed() const override { return _isDisposed; }
    void SetIsDisposed(bool value) override { _isDisposed = value; }
    bool IsInteractive() const override { return _isInteractive; }
    void SetIsInteractive(bool value) override { _isInteractive = value; }
    bool AutoSetPos() const override { return _autoSetPos; }
    void SetAutoSetPos(bool value) override { _autoSetPos = value; }
    virtual const std::string& ID() const { return _id; }
    virtual void SetID(const std::string& id) { _id = id; }
    std::set<int>& GridIndices() override { return _gridIndices; }

    const std::shared_ptr<VantorEngine::Model>& Model() const { return _model; }
    Platform::Transform* Transform() const { return _model ? _model->Transform() : nullptr; }
    Platform::GameObject* GameObject() const { return _model ? _model->GameObject() : nullptr; }
    // The animations waiting for the model; empty when none waits.
    std::string PendingAnimation() const { return _pending.set ? _pending.name : std::string(); }
    std::string PendingQueuedAnimation() const { return _pendingQueued.set ? _pendingQueued.name : std::string(); }

protected:
    virtual void _ReloadModel(const std::string& path);
    virtual void _DestroyModel();
    bool _ModelLoaded() const { return _model && _model->IsLoaded(); }

    std::shared_ptr<VantorEngine::Model> _model;

private:
    // An animation asked for before the model had loaded.
    struct Pending {
        bool set = false;
        std::string name;
    };
    void _Play(Pending& pending, const std::string& name, bool queued);

    Pending _pendingQueued;
    Pending _pending;
    bool _isDisposed = false;
    bool _isInteractive = false;
    bool _autoSetPos = false;
    Platform::Vector3 _position;
    Platform::Quaternion _rotation = Platform::Quaternion::identity();
    Platform::Vector3 _scale = Platform::Vector3::one();
    std::string _id;
    std::set<int> _gridIndices;
};

}  // namespace Client
