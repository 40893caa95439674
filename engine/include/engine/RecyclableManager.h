#pragma once
// Short-lived objects are handed back instead of destroyed: one pool per concrete class and
// one per name, each keeping at most 128 free objects. The manager owns the free objects;
// objects in use belong to their holders.
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/RecyclablePool.h"
#include "engine/Singleton.h"

namespace VantorEngine {

class RecyclableManager : public Singleton<RecyclableManager> {
public:
    void Init() {}
    void Release() { ClearAll(); }

    // Destroys every pool (each free object is disposed) and forgets them.
    void ClearAll() {
        ForgetLastPool();
        for (auto& entry : _typeMap) entry.second->Destroy();
        _typeMap.clear();
        for (auto& entry : _nameMap) entry.second->Destroy();
        _nameMap.clear();
    }

    // Calls the object's Recycle and pools it by its concrete class (the same object twice is
    // held once).
    // Taken by value: a holder that hands its last reference over moves it into the pool.
    void Recycle(std::shared_ptr<IRecyclable> recyclable) {
        if (!recyclable) return;
        IRecyclable& object = *recyclable;
        RecyclablePool& pool = TypePool(typeid(object));
        object.Recycle();
        pool.Recycle(std::move(recyclable));
    }

    void Recycle(const std::shared_ptr<IRecyclable>& recyclable, const std::string& name) {
        if (!recyclable) return;
        auto it = _nameMap.find(name);
        if (it == _nameMap.end()) it = _nameMap.emplace(name, std::make_unique<RecyclablePool>()).first;
        recyclable->Recycle();
        it->second->Recycle(recyclable);
    }

    // A pooled T (already recycled when it was handed back) or a new one.
    template <class T>
    std::shared_ptr<T> Reuse() {
        RecyclablePool* pool = FindTypePool(typeid(T));
        if (pool && pool->Count() > 0) {
            // The pool of a class holds only objects of exactly that class.
            if constexpr (requires { static_cast<T*>(static_cast<IRecyclable*>(nullptr)); }) {
                if (auto item = std::static_pointer_cast<T>(pool->Use())) return item;
            } else {
                if (auto item = std::dynamic_pointer_cast<T>(pool->Use())) return item;
            }
        }
        return std::make_shared<T>();
    }

    // The same from the pool of the name. An object of another class taken from it is
    // disposed rather than left unreleased.
    template <class T>
    std::shared_ptr<T> Reuse(const std::string& name) {
        auto it = _nameMap.find(name);
        if (it != _nameMap.end() && it->second->Count() > 0) {
            auto object = it->second->Use();
            if (auto item = std::dynamic_pointer_cast<T>(object)) return item;
            if (object) object->Dispose();
        }
        return std::make_shared<T>();
    }

    template <class T>
    void Clear() {
        auto it = _typeMap.find(std::type_index(typeid(T)));
        if (it == _typeMap.end()) return;
        ForgetLastPool();
        it->second->Destroy();
        _typeMap.erase(it);
    }

    void Clear(const std::string& name) {
        auto it = _nameMap.find(name);
        if (it == _nameMap.end()) return;
        it->second->Destroy();
        _nameMap.erase(it);
    }

    // Free objects in the pool of class T / of the name (0 without a pool).
    template <class T>
    int FreeCount() const {
        auto it = _typeMap.find(std::type_index(typeid(T)));
        return it == _typeMap.end() ? 0 : it->second->Count();
    }
    int FreeCount(const std::string& name) const {
        auto it = _nameMap.find(name);
        return it == _nameMap.end() ? 0 : it->second->Count();
    }

    void ResetForTests() { ClearAll(); }

private:
    friend class Singleton<RecyclableManager>;
    RecyclableManager() = default;

    // Objects of one class come and go in a row (an evaluation takes and returns an evaluator):
    // the pool of the last class asked for is kept at hand. Pools stay in place until erased.
    RecyclablePool* FindTypePool(const std::type_info& type) {
        if (_lastType && *_lastType == type) return _lastPool;
        auto it = _typeMap.find(std::type_index(type));
        if (it == _typeMap.end()) return nullptr;
        _lastType = &type;
        _lastPool = it->second.get();
        return _lastPool;
    }
    RecyclablePool& TypePool(const std::type_info& type) {
        if (RecyclablePool* pool = FindTypePool(type)) return *pool;
        auto& pool = _typeMap[std::type_index(type)];
        pool = std::make_unique<RecyclablePool>();
        _lastType = &type;
        _lastPool = pool.get();
        return *pool;
    }
    void ForgetLastPool() {
        _lastType = nullptr;
        _lastPool = nullptr;
    }

    std::unordered_map<std::type_index, std::unique_ptr<RecyclablePool>> _typeMap;
    std::map<std::string, std::unique_ptr<RecyclablePool>> _nameMap;
    const std::type_info* _lastType = nullptr;
    RecyclablePool* _lastPool = nullptr;
};

}  // namespace VantorEngine
