#pragma once
// A hint to the memory that `bytes` from `p` will be read soon; nothing is read or changed.
#include <cstddef>
#include <cstdint>

namespace Platform {

inline void PrefetchLines(const void* p, std::size_t bytes) {
    constexpr std::size_t kLine = 64;
    const auto first = reinterpret_cast<std::uintptr_t>(p) & ~(kLine - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(p) + bytes;
    for (std::uintptr_t at = first; at < end; at += kLine) __builtin_prefetch(reinterpret_cast<const void*>(at));
}

// For a walk over a list of owning handles, in two stages: 0 the list's first handles, 1 the
// object the first one holds (once stage 0 has had time to arrive).
template <class Handles>
void PrefetchFirst(const Handles& list, int stage) {
    if (list.empty()) return;
    if (stage == 0) PrefetchLines(list.data(), 1);
    else PrefetchLines(list.front().get(), 1);
}

}  // namespace Platform
