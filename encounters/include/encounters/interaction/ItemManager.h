#pragma once
// One kind of room item: spawned from object templates, ticked once a frame, destroyed items
// handed back to a pool of 20 at the manager's next tick. Live items are kept by id in the order
// they were first spawned.
#include <any>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/EventManager.h"
#include "encounters/interaction/Item.h"
#include "engine/Pool.h"

namespace Client {

template <class T>
class ItemManager {
public:
    using ItemPtr = std::shared_ptr<T>;
    static constexpr int MaxFreeItems = 20;

    virtual ~ItemManager() = default;

    ItemPtr GetItem(const std::string& id) const {
        auto it = _index.find(id);
        return it == _index.end() ? nullptr : *it->second;
    }
    std::vector<ItemPtr> GetAllItems() const { return {_items.begin(), _items.end()}; }

    ItemPtr SpawnItem(const std::string& id, const std::string& path, const Platform::Vector3& pos,
                      const Platform::Vector3& euler, const Platform::Vector3& scale, bool autoSetPos) {
        ItemPtr item = _CreateItem(id);
        item->Init(path);
        item->SetPosition(pos);
        item->SetRotation(Platform::Quaternion::Euler(euler));
        item->SetScale(scale);
        item->SetAutoSetPos(autoSetPos);
        EventManager::Trigger(EventType::InteractionItem_Add, std::any(Interaction::InteractionItemPtr(item)));
        return item;
    }
    ItemPtr SpawnItem(const std::string& id, const std::string& path, float scale) {
        return SpawnItem(id, path, Platform::Vector3(), Platform::Vector3(), Platform::Vector3(scale, scale, scale), true);
    }
    ItemPtr SpawnItem(const std::string& id, const std::string& path, const Platform::Vector3& pos, float scale) {
        return SpawnItem(id, path, pos, Platform::Vector3(), Platform::Vector3(scale, scale, scale), false);
    }
    ItemPtr SpawnItem(const std::string& id, const std::string& path, const Platform::Vector3& pos,
                      const Platform::Vector3& euler, bool autoSetPos) {
        return SpawnItem(id, path, pos, euler, Platform::Vector3::one(), autoSetPos);
    }

    // The grid lets go of the item first; it stays reachable until the next tick.
    void DestroyItem(const std::string& id) {
        ItemPtr item = GetItem(id);
        if (!item || item->IsDisposed()) return;
        EventManager::Trigger(EventType::InteractionItem_Remove, std::any(Interaction::InteractionItemPtr(item)));
        item->Destroy();
    }
    void DestroyAllItems() {
        std::vector<std::string> ids;
        for (const auto& item : _items) ids.push_back(item->ID());
        for (const auto& id : ids) DestroyItem(id);
    }
    void PlayItemAnimation(const std::string& id, const std::string& name) {
        if (ItemPtr item = GetItem(id)) item->PlayAnimation(name);
    }
    void PlayItemAnimationQueued(const std::string& id, const std::string& name) {
        if (ItemPtr item = GetItem(id)) item->PlayAnimationQueued(name);
    }

    void Tick(float deltaTime) {
        // Over a copy: an item's tick may spawn or destroy others.
        for (const ItemPtr& item : GetAllItems()) {
            item->Tick(deltaTime);
            if (item->IsDisposed()) _recycle.push_back(item);
        }
        for (ItemPtr& item : _recycle) {
            _Erase(item);
            _pool.Recycle(std::move(item));
        }
        _recycle.clear();
    }

    int FreeCount() const { return _pool.Count(); }
    // Live and free items dropped without events.
    void ResetForTests() {
        for (const auto& item : GetAllItems()) item->Destroy();
        _items.clear();
        _index.clear();
        _recycle.clear();
        _pool.Destroy();
    }

protected:
    // The live item of the id, or one from the pool entered under it; in both cases alive and
    // interactive.
    ItemPtr _CreateItem(const std::string& id) {
        ItemPtr item = GetItem(id);
        if (!item) {
            item = _pool.Use();
            item->SetID(id);
            _index[item->ID()] = _items.insert(_items.end(), item);
        }
        item->SetIsDisposed(false);
        item->SetIsInteractive(true);
        return item;
    }

private:
    class ItemPool : public VantorEngine::Pool<ItemPtr> {
    public:
        ItemPool() : VantorEngine::Pool<ItemPtr>(MaxFreeItems) {}

    protected:
        ItemPtr CreateItem() override { return std::make_shared<T>(); }
        void DestroyItem(ItemPtr& item) override { item->Destroy(); }
    };

    void _Erase(const ItemPtr& item) {
        auto it = _index.find(item->ID());
        // Only its own entry: the id may have been taken by another item since.
        if (it == _index.end() || *it->second != item) return;
        _items.erase(it->second);
        _index.erase(it);
    }

    std::list<ItemPtr> _items;
    std::unordered_map<std::string, typename std::list<ItemPtr>::iterator> _index;
    std::vector<ItemPtr> _recycle;
    ItemPool _pool;
};

}  // namespace Client
