#include "assets/scene/Model.h"

#include <utility>

#include "assets/scene/MaterialWalk.h"

namespace VantorEngine {



Platform::Transform* Model::GetBone(const std::string& name) const {
    auto it = _bones.find(name);
    return it == _bones.end() ? nullptr : it->second.get();
}

void Model::AttachChildToBone(Platform::GameObject* child, const std::string& bone) {
    if (!IsLoaded() || !child) return;
    Platform::Transform* b = GetBone(bone);
    if (!b) return;
    Platform::Transform* t = child->transform();
    t->SetParent(b, false);
    t->SetLocalPosition(Platform::Vector3::zero());
    t->SetLocalRotation(Platform::Quaternion::identity());
    t->SetLocalScale(Platform::Vector3::one());
}

bool Model::HasAction(const std::string& action) const { return GetAction(action) != nullptr; }

Platform::AnimationState* Model::GetAction(const std::string& action) const {
    Platform::Animation* a = _animation.get();
    return a ? a->State(action) : nullptr;
}

bool Model::PlayAction(const std::string& action, Platform::PlayMode mode) {
    Platform::Animation* a = _animation.get();
    return a && a->Play(action, mode);
}

bool Model::PlayActionQueued(const std::string& action, Platform::PlayMode mode) {
    Platform::Animation* a = _animation.get();
    return a && a->PlayQueued(action, Platform::QueueMode::CompleteOthers, mode) != nullptr;
}

template <class F>
void Model::ForEachMaterialWith(const std::string& key, F&& set) {
    ForEachInstanceMaterialWith(_renderers, key, std::forward<F>(set));
}

void Model::SetMaterialProperty(const std::string& key, int value) {
    ForEachMaterialWith(key, [&](Platform::Material& m) { m.SetInt(key, value); });
}
void Model::SetMaterialProperty(const std::string& key, float value) {
    ForEachMaterialWith(key, [&](Platform::Material& m) { m.SetFloat(key, value); });
}
void Model::SetMaterialProperty(const std::string& key, const Platform::Color& value) {
    ForEachMaterialWith(key, [&](Platform::Material& m) { m.SetColor(key, value); });
}
void Model::SetMaterialProperty(const std::string& key, const Platform::Vector4& value) {
    ForEachMaterialWith(key, [&](Platform::Material& m) { m.SetVector(key, value); });
}
void Model::SetMaterialProperty(const std::string& key, std::shared_ptr<Platform::Texture2D> value) {
    ForEachMaterialWith(key, [&](Platform::Material& m) { m.SetTexture(key, value); });
}

namespace {

// The loaded object and its active descendants, depth first. Whether a node above it is hidden
// (a stealthy character's model arriving while hidden) does not count: the index is built once.
template <class F>
void ForEachActiveInModel(Platform::GameObject* go, const F& visit) {
    if (!go->activeSelf()) return;
    visit(go);
    for (Platform::Transform* child : go->transform()->children()) ForEachActiveInModel(child->gameObject(), visit);
}

}  // namespace

void Model::OnResourceLoaded(Platform::GameObject* go) {
    Platform::Animation* animation = go->GetComponent<Platform::Animation>();
    if (!animation && go->transform()->childCount() > 0)
        animation = go->transform()->GetChild(0)->gameObject()->GetComponent<Platform::Animation>();
    _animation = animation;
    _renderers.clear();
    ForEachActiveInModel(go, [this](Platform::GameObject* o) {
        _bones[o->name()] = o->transform();
        for (Platform::Component* c : o->components())
            if (Platform::ComponentType::Of<Platform::Renderer>().isInstance(c))
                _renderers.emplace_back(static_cast<Platform::Renderer*>(c));
    });
}

void Model::OnResourceUnloaded(Platform::GameObject*) {
    _renderers.clear();
    _animation.Reset();
    _bones.clear();
}

}  // namespace VantorEngine
