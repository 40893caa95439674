#pragma once
// Array capacities, swaps, the shared empty arrays and copy-on-change array edits.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace VantorEngine {

class ArrayTools {
public:
    static constexpr int MinCapacity = 4;
    static constexpr int MaxIncrement = 256;
    static constexpr int InitDefaultCapacity = 32;

    // The next capacity: 4 from nothing, doubling up to 256, then 256 more per growth; never
    // less than the size needed.
    static constexpr int LimitCapacity(int capacity, int size) {
        int next;
        if (capacity < 1) {
            next = MinCapacity;
        } else if (capacity <= MaxIncrement) {
            next = capacity * 2;
        } else {
            // Wraps like 32-bit arithmetic instead of overflowing.
            next = static_cast<int>(static_cast<std::uint32_t>(capacity) + static_cast<std::uint32_t>(MaxIncrement));
        }
        return std::max(next, size);
    }
};

class AlgorithmTools {
public:
    template <class T>
    static void swap(T& lhs, T& rhs) {
        using std::swap;
        swap(lhs, rhs);
    }
};

class ExArray {
public:
    // One zero-length array per element type, shared by every user; nobody writes to it.
    template <class T>
    struct EmptyArray {
        static inline const std::vector<T> Instance{};
    };
};

}  // namespace VantorEngine

// Arrays are values here, so both edits return a new array and leave the given one alone.
struct ArrayExtension {
    template <class T>
    static std::vector<T> Add(const std::vector<T>& array, const T& item) {
        std::vector<T> result;
        result.reserve(array.size() + 1);
        result.insert(result.end(), array.begin(), array.end());
        result.push_back(item);
        return result;
    }

    // Without the first element equal to item; an equal copy when there is none.
    template <class T>
    static std::vector<T> Remove(const std::vector<T>& array, const T& item) {
        std::vector<T> result(array);
        auto it = std::find(result.begin(), result.end(), item);
        if (it != result.end()) result.erase(it);
        return result;
    }
};
