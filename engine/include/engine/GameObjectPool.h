#pragma once
// A pool of clones of a template scene object. Items are held through checked handles, so an
// object the engine destroyed while it sat in the pool reads as missing and is never handed out.
#include "engine/Pool.h"
#include "platform/scene/GameObject.h"

namespace VantorEngine {

class GameObjectPool : public Pool<Platform::GameObjectHandle> {
public:
    explicit GameObjectPool(int maxSize = 10) : Pool(maxSize) { Reset(); }

    // The object that is cloned; none at first.
    Platform::GameObjectHandle Template;
    // When on, Use activates what it hands out and Recycle deactivates what it takes back.
    bool SetActive = false;

    // Deactivates the template object when there is one.
    void Reset() {
        if (auto* original = Template.get()) original->SetActive(false);
    }

    Platform::GameObjectHandle Use() override {
        Platform::GameObjectHandle item = Pool::Use();
        if (SetActive) {
            if (auto* object = item.get()) object->SetActive(true);
        }
        return item;
    }

    void Recycle(Platform::GameObjectHandle item) override {
        if (!item) return;
        Pool::Recycle(item);
        if (SetActive) {
            if (auto* object = item.get()) object->SetActive(false);
        }
    }

protected:
    Platform::GameObjectHandle CreateItem() override {
        const Platform::GameObject* original = Template.get();
        if (!original) return nullptr;
        return Platform::GameObject::Instantiate(original);
    }
    void DestroyItem(Platform::GameObjectHandle& item) override {
        if (auto* object = item.get()) Platform::Object::Destroy(object);
    }
};

}  // namespace VantorEngine
