/*
 * Keeps a renderer's materials and property block, and clones the first material on demand so that
 * one renderer can change it alone. After material() has run, the first shared slot holds the
 * clone too, until SetSharedMaterial replaces it.
 */
#include "platform/render/Renderer.h"

namespace Platform {

Renderer::Renderer(const Renderer& other)
    : Component(other), enabledForRender(other.enabledForRender), sharedMaterials(other.sharedMaterials),
      sortingLayerName(other.sortingLayerName), sortingOrder(other.sortingOrder), lightmapIndex(other.lightmapIndex),
      lightmapScaleOffset(other.lightmapScaleOffset), block_(other.block_) {
    if (other.instance_) {
        // The copy gets its own clone; sharing the instance would let a change on one renderer
        // show on the other.
        instance_ = std::make_shared<Material>(*other.instance_);
        instance_->SetName(other.instance_->name());
        if (!sharedMaterials.empty()) sharedMaterials.front() = instance_;
    }
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
    block_ = block;
    ++blockWrites_;
}

std::shared_ptr<Material> Renderer::sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials.front(); }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (sharedMaterials.empty()) sharedMaterials.push_back(std::move(material));
    else sharedMaterials.front() = std::move(material);
    // Forgets the old clone, so the next material() call clones the newly set material.
    instance_.reset();
}

std::shared_ptr<Material> Renderer::material() {
    if (instance_) return instance_;
    std::shared_ptr<Material> shared = sharedMaterial();
    if (!shared) return nullptr;
    // Cloned once and then reused: "Wood" becomes "Wood (Instance)".
    instance_ = std::make_shared<Material>(*shared);
    instance_->SetName(shared->name() + " (Instance)");
    sharedMaterials.front() = instance_;
    return instance_;
}

}  // namespace Platform
