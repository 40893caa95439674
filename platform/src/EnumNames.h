#pragma once
// Lookup between the names that data files use for an enumeration and its values.
#include <array>
#include <string>
#include <utility>

namespace Platform::detail {

template <class E, size_t N>
using NameTable = std::array<std::pair<const char*, E>, N>;

template <class E, size_t N>
bool ParseName(const NameTable<E, N>& table, const std::string& name, E& out) {
    for (const auto& [n, v] : table) {
        if (name == n) {
            out = v;
            return true;
        }
    }
    return false;
}

template <class E, size_t N>
const char* NameOf(const NameTable<E, N>& table, E value, const char* fallback) {
    for (const auto& [n, v] : table)
        if (v == value) return n;
    return fallback;
}

}  // namespace Platform::detail
