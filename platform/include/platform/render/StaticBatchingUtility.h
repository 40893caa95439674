#pragma once
// Static batching: the mesh renderers of a subtree are combined into batches drawn together.
// Nothing is drawn here; each combined renderer records the root it was combined under.
namespace Platform {

class GameObject;

class StaticBatchingUtility {
public:
    // Every mesh renderer of `root` and below (inactive ones too); nothing for a null root.
    static void Combine(GameObject* root);
};

}  // namespace Platform
