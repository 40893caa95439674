/*
 * Wraps a scene game object's animation and renderers so that actions can be played and material
 * properties set by name. Reset binds the wrapper to an object and Forget lets go of it. The
 * animation handle is resolved at each call, so action calls on a vanished animation return false
 * or do nothing.
 */
#include "encounters/scene/SceneObject.h"

#include "encounters/EncountersMessages.h"
#include "engine/Console.h"
#include "platform/Format.h"
#include "platform/render/Material.h"

namespace Client {

void SceneObject::Reset(Platform::GameObject* go) {
    // A recycled wrapper is reused: it can be disposed again.
    Disposable::Reset();
    // With null only the disposed state is reset, and the earlier handles stay.
    if (!go) return;
    _animation = go->GetComponent<Platform::Animation>();
    _renderers.clear();
    for (auto* r : go->GetComponentsInChildren<Platform::Renderer>(true)) _renderers.emplace_back(r);
}

void SceneObject::Forget() {
    _animation.Reset();
    _renderers.clear();
}

bool SceneObject::HasAction(const std::string& action) const {
    Platform::Animation* a = _animation.get();
    return a && a->State(action);
}

bool SceneObject::PlayAction(const std::string& action, float time) {
    Platform::Animation* a = _animation.get();
    Platform::AnimationState* state = a ? a->State(action) : nullptr;
    if (!state) return false;
    state->time = time;
    const bool played = a->Play(action);
    // Play starts a stopped clip from its beginning; the time asked for wins.
    if (played) state->time = time;
    return played;
}

void SceneObject::AdditiveAction(const std::string& animationName, int animationLayer) {
    Platform::Animation* a = _animation.get();
    if (!a) return;
    Platform::AnimationState* state = a->State(animationName);
    if (!state) {
        VantorEngine::Console::LogDesinerError(Platform::Format(EncountersMessages::kAdditiveActionMissing, animationName));
        return;
    }
    // CrossFadeQueued plays a duplicate of the state, which takes the layer set at that moment.
    // The original then gets its own layer back, so a later PlayAction of the same name is not
    // moved.
    const int layer = state->layer;
    state->layer = animationLayer;
    a->CrossFadeQueued(animationName, 0.1f, Platform::QueueMode::PlayNow);
    state->layer = layer;
}

void SceneObject::SetMaterialProperty(const std::string& key, const Platform::Color& value) {
    _ForeachMaterialProperty(key, value, [](Platform::Material& m, const std::string& k, const Platform::Color& v) {
        m.SetColor(k, v);
    });
}

}  // namespace Client
