#pragma once
// Renderers: components with ordered shared materials and the renderer's own material
// instance. Nothing is drawn; game code reads and sets material properties through them.
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Vector4.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace Platform {

class Transform;

class Renderer : public Component {
public:
    Renderer() = default;
    // A clone gets its own copy of the instance material, never the original's.
    Renderer(const Renderer& other);

    bool enabledForRender = true;
    std::vector<std::shared_ptr<Material>> sharedMaterials;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    // The first shared material, or null.
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // The renderer's own instance: copied from the first shared material on first access (and
    // put in its place); null when the renderer has no material.
    std::shared_ptr<Material> material();
    bool hasInstanceMaterial() const { return instance_ != nullptr; }

    // The renderer's property overrides: copied out into `dest` (replacing what it held), and
    // replaced by a copy of `block`.
    void GetPropertyBlock(MaterialPropertyBlock& dest) const { dest = block_; }
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    bool HasPropertyBlock() const { return !block_.isEmpty(); }
    // How often the overrides were written (a test counter).
    int propertyBlockWrites() const { return blockWrites_; }

    // The baked light map this renderer reads: its index in the scene's light maps (negative:
    // none) and the scale and offset of its part of that map.
    int lightmapIndex = -1;
    Vector4 lightmapScaleOffset = Vector4(1, 1, 0, 0);

    // Set once static batching has combined the renderer under `staticBatchRoot`.
    bool isPartOfStaticBatch() const { return staticBatchRoot_.get() != nullptr; }
    GameObject* staticBatchRoot() const { return staticBatchRoot_.get(); }
    void MarkStaticBatch(GameObject* root) { staticBatchRoot_ = root; }

private:
    std::shared_ptr<Material> instance_;
    MaterialPropertyBlock block_;
    int blockWrites_ = 0;
    Handle<GameObject> staticBatchRoot_;
};

class MeshRenderer : public Renderer {
public:
    // The mesh's name in its source; there is no mesh data.
    std::string mesh;
};

// The renderer of a particle system, on the system's own object.
class ParticleSystemRenderer : public Renderer {};

class SkinnedMeshRenderer : public Renderer {
public:
    std::string mesh;
    // Bone paths relative to the template's root, as the template names them.
    std::string rootBone;
    std::vector<std::string> bones;
};

// A trail behind a moving object: its settings only; effects switch it on and off through the
// component's enabled flag.
class TrailRenderer : public Renderer {
public:
    // Seconds a trail point lives.
    float time = 5.0f;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    // Whether new points are added while the object moves.
    bool emitting = true;
};

}  // namespace Platform
