/*
 * Keeps an item's pose, pooled model and animation requests together while the model may still be
 * loading. Position, quaternion rotation and scale are stored first and then pushed to the
 * transform if there is one, and a reloaded model is placed from the stored position and rotation.
 * Animations requested too early are parked until Tick finds the model loaded.
 */
#include "encounters/interaction/Item.h"

#include "engine/RecyclableManager.h"
#include "platform/scene/Transform.h"

namespace Client {

void Item::SetPosition(const Platform::Vector3& pos) {
    _position = pos;
    if (auto* t = Transform()) t->SetPosition(pos);
}

void Item::SetRotation(const Platform::Quaternion& rotation) {
    _rotation = rotation;
    if (auto* t = Transform()) t->SetRotation(rotation);
}

// The transform converts the Euler angles and the quaternion is read back from it, so without a
// transform the stored rotation stays as it was.
void Item::SetRotation(const Platform::Vector3& euler) {
    auto* t = Transform();
    if (!t) return;
    t->SetEulerAngles(euler);
    _rotation = t->rotation();
}

void Item::LookAt(const Platform::Vector3& target) {
    auto* t = Transform();
    if (!t) return;
    t->LookAt(target);
    _rotation = t->rotation();
}

void Item::SetScale(const Platform::Vector3& scale) {
    _scale = scale;
    if (auto* t = Transform()) t->SetLocalScale(scale);
}

void Item::_ReloadModel(const std::string& path) {
    // A re-spawn of a live item hands its old model back before it takes the new one.
    _DestroyModel();
    _model = VantorEngine::RecyclableManager::Instance().Reuse<VantorEngine::Model>(path);
    if (!_model->IsLoaded() && !_model->IsLoading()) _model->Load(path);
    _model->SetActive(true);
    if (auto* t = Transform()) t->SetPositionAndRotation(_position, _rotation);
}

void Item::_DestroyModel() {
    if (!_model) return;
    std::shared_ptr<VantorEngine::Model> model = std::move(_model);
    _model.reset();
    VantorEngine::RecyclableManager::Instance().Recycle(model, model->ModelPath());
}

// A slot holds one request, so a second early call replaces the first name. Playing clears the
// slot, which keeps Tick from repeating it.
void Item::_Play(Pending& pending, const std::string& name, bool queued) {
    if (!_ModelLoaded()) {
        pending = {true, name};
        return;
    }
    if (queued) _model->PlayActionQueued(name);
    else _model->PlayAction(name);
    pending.set = false;
}

void Item::Tick(float) {
    if (!_ModelLoaded()) return;
    // The plain action goes before the queued one, so a pair such as "born" then "idle" keeps its
    // order.
    if (_pending.set) _Play(_pending, _pending.name, false);
    if (_pendingQueued.set) _Play(_pendingQueued, _pendingQueued.name, true);
}

void Item::Destroy() {
    if (_isDisposed) return;
    _DestroyModel();
    _isDisposed = true;
    _pending = {};
    _pendingQueued = {};
    _gridIndices.clear();
}

}  // namespace Client
