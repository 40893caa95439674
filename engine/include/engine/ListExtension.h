#pragma once
// Null-safe list helpers: a list is passed by pointer and may be absent; items of types that
// admit null (pointers, smart pointers) are tested for it.
#include <algorithm>
#include <functional>
#include <mutex>
#include <type_traits>
#include <vector>

#include "platform/Exception.h"

namespace VantorEngine {

namespace Detail {
template <class T>
bool IsNullItem(const T& item) {
    if constexpr (requires { item == nullptr; }) {
        return item == nullptr;
    } else {
        return false;
    }
}
}  // namespace Detail

class ListExtension {
public:
    template <class T>
    static void AddEx(std::vector<T>* list, const T& item) {
        if (list && !Detail::IsNullItem(item)) list->push_back(item);
    }

    template <class T>
    static void AddRangeEx(std::vector<T>* list, const std::vector<T>* range) {
        if (list && range) list->insert(list->end(), range->begin(), range->end());
    }

    template <class T>
    static bool RemoveEx(std::vector<T>* list, const T& item) {
        if (!list || Detail::IsNullItem(item)) return false;
        auto it = std::find(list->begin(), list->end(), item);
        if (it == list->end()) return false;
        list->erase(it);
        return true;
    }

    // -1 without a list or a predicate; else how many were removed.
    template <class T>
    static int RemoveAllEx(std::vector<T>* list, const std::function<bool(const T&)>& match) {
        if (!list || !match) return -1;
        auto before = list->size();
        list->erase(std::remove_if(list->begin(), list->end(), match), list->end());
        return static_cast<int>(before - list->size());
    }

    // The list's own range checks apply (ArgumentOutOfRangeException).
    template <class T>
    static void RemoveAtEx(std::vector<T>* list, int index) {
        if (!list) return;
        if (index < 0 || static_cast<std::size_t>(index) >= list->size()) throw Platform::ArgumentOutOfRangeException("index");
        list->erase(list->begin() + index);
    }

    template <class T>
    static void RemoveRangeEx(std::vector<T>* list, int index, int count) {
        if (!list) return;
        if (index < 0 || count < 0 || static_cast<std::size_t>(index) + static_cast<std::size_t>(count) > list->size())
            throw Platform::ArgumentOutOfRangeException("index, count");
        list->erase(list->begin() + index, list->begin() + index + count);
    }

    // Removes and returns the last element; the default value for an absent or empty list.
    template <class T>
    static T PopLast(std::vector<T>* list) {
        if (!list || list->empty()) return T{};
        T last = std::move(list->back());
        list->pop_back();
        return last;
    }
};

class IListExtension {
public:
    // Moves every element of src to the end of dest under the locker; returns how many.
    template <class T, class Mutex>
    static int MoveToEx(std::vector<T>* srcList, std::vector<T>* destList, Mutex* locker) {
        if (!srcList || !destList || !locker) return 0;
        std::lock_guard<Mutex> guard(*locker);
        int count = static_cast<int>(srcList->size());
        destList->insert(destList->end(), srcList->begin(), srcList->begin() + count);
        srcList->clear();
        return count;
    }
};

}  // namespace VantorEngine
