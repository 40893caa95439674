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

// For a walk by index over a list of handles whose elements' work follows a chain of objects,
// each far from the next element's: before element i is visited, each of the next `Stages`
// elements is asked for one link of its chain, the nearest for the deepest, so that each stage
// reads what the stage before has brought in. `Ask` is the element's stage hint.
template <int Stages, auto Ask, class List>
void PrefetchAhead(const List& list, std::size_t i) {
    for (std::size_t d = 1; d <= Stages && i + d < list.size(); ++d)
        ((*list[i + d]).*Ask)(static_cast<int>(Stages - d));
}

}  // namespace Platform
