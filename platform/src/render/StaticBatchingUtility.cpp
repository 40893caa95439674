/*
 * Marks the mesh renderers found under a root object, inactive ones included, as batched with that
 * root.
 */
#include "platform/render/StaticBatchingUtility.h"

#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"

namespace Platform {

void StaticBatchingUtility::Combine(GameObject* root) {
    if (!root) return;
    for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>(true)) r->MarkStaticBatch(root);
}

}  // namespace Platform
