#pragma once
// A bounded stack of free items for classes that are costly to make. Subclasses say how an
// item is made and destroyed. The pool owns only its free items; items in use belong to their
// holders. The newest free item is handed out first, and a full pool destroys its newest free
// item to make room.
#include <algorithm>
#include <vector>

namespace VantorEngine {

// Item: a handle-like type (pointer, smart pointer, checked handle) that tests as false when
// it refers to nothing.
template <class Item>
class Pool {
public:
    explicit Pool(int maxSize = 10) : _maxSize(maxSize) {}
    virtual ~Pool() = default;
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    // Free items above the new maximum are trimmed at the next Recycle, not at once.
    void SetMaxSize(int maxSize) { _maxSize = maxSize; }
    int MaxSize() const { return _maxSize; }
    // Number of free items.
    int Count() const { return static_cast<int>(_stack.size()); }

    // The newest free item, or a new one.
    virtual Item Use() {
        if (!_stack.empty()) {
            Item item = std::move(_stack.back());
            _stack.pop_back();
            if (_IsReal(item)) return item;
        }
        return CreateItem();
    }

    // An item the pool already holds is ignored: destroying it to make room would destroy an
    // object its caller may still be using.
    virtual void Recycle(Item item) {
        if (!_IsReal(item) || Holds(item)) return;
        while (static_cast<int>(_stack.size()) >= _maxSize && !_stack.empty()) {
            Item newest = std::move(_stack.back());
            _stack.pop_back();
            DestroyItem(newest);
        }
        _stack.push_back(std::move(item));
    }

    // Destroys every free item and empties the pool.
    virtual void Destroy() {
        while (!_stack.empty()) {
            Item item = std::move(_stack.back());
            _stack.pop_back();
            if (_IsReal(item)) DestroyItem(item);
        }
    }

    bool Holds(const Item& item) const { return std::find(_stack.begin(), _stack.end(), item) != _stack.end(); }

protected:
    virtual void DestroyItem(Item& item) = 0;
    virtual Item CreateItem() = 0;
    // Whether the item refers to a live object.
    virtual bool _IsReal(const Item& item) const { return static_cast<bool>(item); }

    std::vector<Item> _stack;
    int _maxSize;
};

}  // namespace VantorEngine
