#pragma once
// A set and a map that enumerate in insertion order, for results whose listing order is part of
// their meaning (texts built from them, the order things are loaded in).
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Platform {

template <class T, class Hash = std::hash<T>>
class OrderedSet {
public:
    using const_iterator = typename std::vector<T>::const_iterator;

    // False when the value was already there (its place does not change).
    bool Add(const T& value) {
        if (!index_.emplace(value, items_.size()).second) return false;
        items_.push_back(value);
        return true;
    }
    bool Contains(const T& value) const { return index_.count(value) != 0; }
    void Clear() {
        items_.clear();
        index_.clear();
    }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    const std::vector<T>& Items() const { return items_; }

private:
    std::vector<T> items_;
    std::unordered_map<T, size_t, Hash> index_;
};

template <class K, class V, class Hash = std::hash<K>>
class OrderedMap {
public:
    using Entry = std::pair<K, V>;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    // Replacing a value keeps the key's place.
    void Set(const K& key, V value) {
        auto it = index_.find(key);
        if (it != index_.end()) {
            entries_[it->second].second = std::move(value);
            return;
        }
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, std::move(value));
    }
    // The value of key, added with V{} at the end when absent.
    V& operator[](const K& key) {
        auto it = index_.find(key);
        if (it != index_.end()) return entries_[it->second].second;
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, V{});
        return entries_.back().second;
    }
    const V* Find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    V* Find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    bool Contains(const K& key) const { return index_.count(key) != 0; }
    void Clear() {
        entries_.clear();
        index_.clear();
    }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
    std::unordered_map<K, size_t, Hash> index_;
};

}  // namespace Platform
