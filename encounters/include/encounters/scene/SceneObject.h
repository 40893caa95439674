#pragma once
// A decorative scene object as the scripts use it: its animations played by name and its
// materials' colours set, on one scene object taken by Reset. Recycled between uses.
#include <string>
#include <vector>

#include "assets/scene/MaterialWalk.h"
#include "engine/Disposable.h"
#include "encounters/scene/LiveInstances.h"
#include "engine/IRecyclable.h"
#include "platform/animation/Animation.h"
#include "platform/math/Color.h"
#include "platform/render/Renderer.h"

namespace Client {

class SceneObject : public VantorEngine::Disposable, public VantorEngine::IRecyclable, public LiveInstances<SceneObject> {
public:
    // Takes the object's animation component and all its renderers (children too).
    void Reset(Platform::GameObject* go);
    void Recycle() override { Forget(); }

    bool HasAction(const std::string& action) const;
    // Puts the state at `time` and plays it; false without the component or the state.
    bool PlayAction(const std::string& action, float time);
    // Cross-fades the state in on `animationLayer` (queued to play now, 0.1 s), its own layer
    // given back afterwards; a missing state is a designer error.
    void AdditiveAction(const std::string& animationName, int animationLayer);
    // The colour property `key` of each renderer's own material that has it.
    void SetMaterialProperty(const std::string& key, const Platform::Color& value);

    template <class T, class A>
    void _ForeachMaterialProperty(const std::string& key, const T& value, A&& action) {
        VantorEngine::ForEachInstanceMaterialWith(_renderers, key,
                                                  [&](Platform::Material& m) { action(m, key, value); });
    }

    Platform::Animation* animation() const { return _animation.get(); }
    const std::vector<Platform::Handle<Platform::Renderer>>& renderers() const { return _renderers; }

protected:
    void _DoDispose(bool) override { Forget(); }

private:
    void Forget();
    Platform::Handle<Platform::Animation> _animation;
    std::vector<Platform::Handle<Platform::Renderer>> _renderers;
};

}  // namespace Client
