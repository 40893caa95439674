#pragma once
// A component's reference to another scene object or component. Code sets it directly; a
// template names it by its path below the owning component's object ("" for that object
// itself), resolved on first use, so every clone of the template finds its own part. A clone
// moves a direct reference into its own tree through RemapReferences.
#include <string>
#include <type_traits>

#include "platform/scene/GameObject.h"

namespace Platform {

template <class T>
class SceneRef {
public:
    SceneRef() = default;
    SceneRef(T* target) : handle_(target) {}

    static SceneRef AtPath(std::string path) {
        SceneRef r;
        r.path_ = std::move(path);
        r.byPath_ = true;
        return r;
    }

    // The target, or null when it is gone, unset, or nothing of type T lies at the path.
    T* Get(const Component* owner) const {
        if (T* p = handle_.get()) return p;
        if (!byPath_ || !owner || !owner->transform()) return nullptr;
        Transform* t = path_.empty() ? owner->transform() : owner->transform()->Find(path_);
        if (!t) return nullptr;
        T* found = nullptr;
        if constexpr (std::is_same_v<T, GameObject>) found = t->gameObject();
        else if constexpr (std::is_same_v<T, Transform>) found = t;
        else found = t->gameObject()->template GetComponent<T>();
        handle_ = found;
        return found;
    }
    void Set(T* target) {
        handle_ = target;
        path_.clear();
        byPath_ = false;
    }
    void Remap(const CloneMap& map) { map.Remap(handle_); }

    // The path a template writes: the one it was read with, or the target's path below the
    // owner's object; false when the target lies outside it.
    bool PathFrom(const Component* owner, std::string& out) const {
        if (byPath_ && !handle_.get()) {
            out = path_;
            return true;
        }
        T* p = handle_.get();
        if (!p || !owner || !owner->transform()) return false;
        const Transform* target = p->transform();
        const Transform* root = owner->transform();
        if (!target || !target->IsChildOf(root)) return false;
        std::string path;
        for (const Transform* t = target; t != root; t = t->parent())
            path = path.empty() ? t->gameObject()->name() : t->gameObject()->name() + "/" + path;
        out = path;
        return true;
    }

private:
    mutable Handle<T> handle_;
    std::string path_;
    bool byPath_ = false;
};

}  // namespace Platform
