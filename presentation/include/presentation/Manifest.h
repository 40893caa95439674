#pragma once
// A component of an interface template that names objects of the template. Until the interface
// toolkit lands, an item is a path below the manifest's object ("" for the object itself), so
// it names the same part in every clone.
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Client {

class Manifest : public Platform::Component {
public:
    struct Item {
        std::string key;
        std::string path;
    };
    std::vector<Item> items;

    // The object of that key as T (the scene object, its transform or one of its components);
    // null when the key or the object is missing or it has no T.
    template <class T>
    T* GetItem(std::string_view key) const {
        Platform::GameObject* go = _Find(key);
        if (!go) return nullptr;
        if constexpr (std::is_same_v<T, Platform::GameObject>) return go;
        else if constexpr (std::is_same_v<T, Platform::Transform>) return go->transform();
        else return go->GetComponent<T>();
    }

    // Registers the manifest's template codec (once, from the entry object's start-up).
    static void RegisterTemplateCodec();

private:
    Platform::GameObject* _Find(std::string_view key) const;
};

}  // namespace Client
