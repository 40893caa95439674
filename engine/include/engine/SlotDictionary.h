#pragma once
// A keyed table whose enumeration follows its slots: entries live in one array, a new key takes
// the slot of the most recently removed one (or the next unused slot), and walks go in slot
// order. Registries whose tick order and first-wins tie-breaks must be reproducible use it.
//
// A walk fails on its next step with InvalidOperationException once a key was added or the
// table cleared; removing a key or replacing a value during a walk is allowed (the walk skips
// the emptied slot). WalkAsOf walks the values as they were when it began, without copying them
// unless the table changes under it.
#include <cstddef>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Exception.h"

namespace VantorEngine {

template <class K, class V, class Hash = std::hash<K>, class Eq = std::equal_to<K>>
class SlotDictionary {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<const K, V>;

private:
    static constexpr size_t kScanSlots = 8;

    struct Slot {
        std::optional<value_type> kv;
        int nextFree = -1;
    };

    // One cursor type for entries, keys and values; Project picks what a step yields.
    template <class Dict, class Project>
    class Cursor {
    public:
        using difference_type = std::ptrdiff_t;
        Cursor() = default;
        Cursor(Dict* d, size_t i) : d_(d), i_(i), version_(d->version_) { Skip(); }
        decltype(auto) operator*() const { return Project{}(*d_->slots_[i_].kv); }
        Cursor& operator++() {
            if (version_ != d_->version_) {
                throw Platform::InvalidOperationException("Collection was modified; enumeration operation may not execute.");
            }
            ++i_;
            Skip();
            return *this;
        }
        bool operator==(const Cursor& o) const { return i_ == o.i_; }
        bool operator!=(const Cursor& o) const { return i_ != o.i_; }

    private:
        void Skip() {
            while (i_ < d_->slots_.size() && !d_->slots_[i_].kv) ++i_;
        }
        Dict* d_ = nullptr;
        size_t i_ = 0;
        unsigned version_ = 0;
    };
    struct Whole {
        template <class P>
        P& operator()(P& p) const { return p; }
    };
    struct KeyOf {
        template <class P>
        const K& operator()(P& p) const { return p.first; }
    };
    struct ValueOf {
        template <class P>
        auto& operator()(P& p) const { return p.second; }
    };
    // A running WalkAsOf. Until the table changes it reads the slots in place; the first change
    // copies the values the walk began with (those visited too, so that none dies before the walk
    // ends) and the walk goes on over the copy from `resume`.
    struct Walk {
        size_t next = 0;
        size_t end = 0;
        bool detached = false;
        std::vector<V> rest;
        size_t resume = 0;
        Walk* outer = nullptr;
    };
    // Not carried over by a copy or a move: walks belong to the table they started on.
    struct WalkList {
        Walk* top = nullptr;
        WalkList() = default;
        WalkList(const WalkList&) {}
        WalkList& operator=(const WalkList&) { return *this; }
    };

    void BeforeChange() {
        for (Walk* w = walks_.top; w; w = w->outer) {
            if (w->detached) continue;
            w->detached = true;
            for (size_t i = 0; i < w->end && i < slots_.size(); ++i) {
                if (!slots_[i].kv) continue;
                if (i < w->next) ++w->resume;
                w->rest.push_back(slots_[i].kv->second);
            }
        }
    }

    template <class Dict, class Project>
    struct View {
        Dict* d;
        Cursor<Dict, Project> begin() const { return {d, 0}; }
        Cursor<Dict, Project> end() const { return {d, d->slots_.size()}; }
    };

public:
    using iterator = Cursor<SlotDictionary, Whole>;
    using const_iterator = Cursor<const SlotDictionary, Whole>;

    int Count() const { return static_cast<int>(index_.size()); }
    // The slot array a walk reads, for a prefetch.
    const void* SlotData() const { return slots_.data(); }
    size_t SlotBytes() const { return slots_.size() * sizeof(Slot); }
    bool ContainsKey(const K& key) const { return Find(key) != nullptr; }
    // The key's place in the walk order (walks go by ascending slot), or -1 when absent.
    int SlotOf(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? -1 : static_cast<int>(it->second);
    }

    // The value of the key, or null.
    V* Find(const K& key) {
        // A few slots are read faster side by side than through the index's buckets and nodes.
        if (slots_.size() <= kScanSlots) {
            for (Slot& slot : slots_) {
                if (slot.kv && Eq{}(slot.kv->first, key)) return &slot.kv->second;
            }
            return nullptr;
        }
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &slots_[it->second].kv->second;
    }
    const V* Find(const K& key) const { return const_cast<SlotDictionary*>(this)->Find(key); }

    bool TryGetValue(const K& key, V& value) const {
        const V* v = Find(key);
        if (!v) return false;
        value = *v;
        return true;
    }
    // The value of the key; KeyNotFoundException when there is none.
    V& At(const K& key) {
        V* v = Find(key);
        if (!v) throw Platform::KeyNotFoundException("The given key was not present in the dictionary.");
        return *v;
    }
    const V& At(const K& key) const { return const_cast<SlotDictionary*>(this)->At(key); }

    // Adds a new key; ArgumentException when it is present already.
    void Add(const K& key, V value) {
        if (!TryAdd(key, std::move(value))) {
            throw Platform::ArgumentException("An item with the same key has already been added.");
        }
    }
    // Adds a new key; false (and nothing changed) when it is present already.
    bool TryAdd(const K& key, V value) {
        if (ContainsKey(key)) return false;
        BeforeChange();
        int slot;
        if (freeList_ >= 0) {
            slot = freeList_;
            freeList_ = slots_[slot].nextFree;
            slots_[slot].nextFree = -1;
        } else {
            slot = static_cast<int>(slots_.size());
            slots_.emplace_back();
        }
        slots_[slot].kv.emplace(key, std::move(value));
        index_.emplace(key, slot);
        ++version_;
        return true;
    }
    // Replaces the value of a present key in its slot, or adds the key.
    void Set(const K& key, V value) {
        if (V* v = Find(key)) {
            BeforeChange();
            *v = std::move(value);
            return;
        }
        TryAdd(key, std::move(value));
    }

    bool Remove(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        BeforeChange();
        const int slot = it->second;
        index_.erase(it);
        slots_[slot].kv.reset();
        slots_[slot].nextFree = freeList_;
        freeList_ = slot;
        return true;
    }
    // Removes the key and hands out its value.
    bool Remove(const K& key, V& value) {
        V* v = Find(key);
        if (!v) return false;
        value = std::move(*v);
        return Remove(key);
    }

    void Clear() {
        BeforeChange();
        slots_.clear();
        index_.clear();
        freeList_ = -1;
        ++version_;
    }

    // Calls each(value) on the values present when the walk began, in slot order: a value removed
    // or replaced meanwhile is still reached as it was, a key added meanwhile is not, and every
    // value the walk began with lives until it ends. Changes through Find's pointer go unseen.
    template <class F>
    void WalkAsOf(F&& each) {
        Walk w;
        w.end = slots_.size();
        w.outer = walks_.top;
        walks_.top = &w;
        struct Pop {
            WalkList& list;
            Walk& walk;
            ~Pop() { list.top = walk.outer; }
        } pop{walks_, w};
        while (!w.detached && w.next < w.end) {
            Slot& slot = slots_[w.next++];
            if (slot.kv) each(slot.kv->second);
        }
        if (!w.detached) return;
        for (size_t i = w.resume; i < w.rest.size(); ++i) each(w.rest[i]);
    }

    iterator begin() { return {this, 0}; }
    iterator end() { return {this, slots_.size()}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, slots_.size()}; }

    View<SlotDictionary, KeyOf> Keys() { return {this}; }
    View<const SlotDictionary, KeyOf> Keys() const { return {this}; }
    View<SlotDictionary, ValueOf> Values() { return {this}; }
    View<const SlotDictionary, ValueOf> Values() const { return {this}; }

private:
    // What a walk reads first, side by side.
    std::vector<Slot> slots_;
    int freeList_ = -1;
    unsigned version_ = 0;
    WalkList walks_;
    std::unordered_map<K, int, Hash, Eq> index_;
};

}  // namespace VantorEngine
