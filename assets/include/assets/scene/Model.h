/*
 * Adds bone, animation and material access to a loaded template clone. The base class drives it:
 * the two protected hooks receive the clone after loading and on unloading, and the public calls
 * work on the members kept between them. Those members are handles, so a clone destroyed elsewhere
 * leaves entries whose get() gives null.
 */
#pragma once
// The resource object of an animated model: once loaded it indexes the model's bones by name,
// finds its animation and caches its renderers.
#include <map>
#include <string>
#include <vector>

#include "assets/scene/ResourceObject.h"
#include "platform/animation/Animation.h"
#include "platform/render/Renderer.h"

namespace VantorEngine {

class Model : public ResourceObject {
public:
    Model() = default;
    const std::string& ModelPath() const { return ResoucePath(); }

    // Tests only the stored name, case-sensitively; a bone whose transform is gone still counts,
    // so this can be true while its handle gives null.
    bool HasBone(const std::string& name) const { return _bones.count(name) != 0; }
    Platform::Transform* GetBone(const std::string& name) const;
    void AttachChildToBone(Platform::GameObject* child, const std::string& bone);
    int BoneCount() const { return static_cast<int>(_bones.size()); }

    bool HasAction(const std::string& action) const;
    Platform::AnimationState* GetAction(const std::string& action) const;
    bool PlayAction(const std::string& action, Platform::PlayMode mode = Platform::PlayMode::StopSameLayer);
    bool PlayActionQueued(const std::string& action, Platform::PlayMode mode = Platform::PlayMode::StopSameLayer);

    void SetMaterialProperty(const std::string& key, int value);
    // A plain 0.5 is a double and converts equally well to the int and float overloads, so that
    // call does not compile; write 0.5f. A plain 1 picks the int overload.
    void SetMaterialProperty(const std::string& key, float value);
    void SetMaterialProperty(const std::string& key, const Platform::Color& value);
    void SetMaterialProperty(const std::string& key, const Platform::Vector4& value);
    void SetMaterialProperty(const std::string& key, std::shared_ptr<Platform::Texture2D> value);

    Platform::Animation* animation() const { return _animation.get(); }
    int RendererCount() const { return static_cast<int>(_renderers.size()); }

protected:
    void OnResourceLoaded(Platform::GameObject* go) override;
    void OnResourceUnloaded(Platform::GameObject* go) override;

private:
    template <class F>
    void ForEachMaterialWith(const std::string& key, F&& set);
    std::map<std::string, Platform::TransformHandle> _bones;
    std::vector<Platform::Handle<Platform::Renderer>> _renderers;
    Platform::Handle<Platform::Animation> _animation;
};

}  // namespace VantorEngine
