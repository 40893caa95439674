/*
 * Sorts monsters into one-unit buckets by the floor of their x, and keeps a hash table of yes/no
 * answers per cell. _entries records which bucket holds each character's monster; Add, Move and
 * Remove change it together with _cells. In CellAnswers a slot counts as filled only while its
 * stamp equals _stamp.
 */
#include "characters/MonsterCellIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Client::Character {

// 2.7 gives 2 and -0.3 gives -1. The clamp bounds stop one short of the int limits, so key - 1 and
// key + 1 of a clamped value still fit in an int.
int MonsterCellIndex::Key(double x) {
    // Far and non-finite positions share the end buckets; the caller's exact distance test
    // still decides.
    constexpr double lo = std::numeric_limits<int>::min() + 1.0;
    constexpr double hi = std::numeric_limits<int>::max() - 1.0;
    // NaN would pass through the clamp, and casting it to int is undefined.
    if (std::isnan(x)) return std::numeric_limits<int>::min();
    const double f = std::floor(x);
    return static_cast<int>(std::clamp(f, lo, hi));
}

void MonsterCellIndex::Add(Monster* monster, Character* character, float x) {
    const int key = Key(x);
    auto [it, inserted] = _entries.try_emplace(character, Entry{monster, key});
    if (!inserted) {
        // The old bucket is found by the stored key, so this comes before the entry is
        // overwritten.
        Unlink(it->second.key, it->second.monster);
        it->second = Entry{monster, key};
    }
    _cells[key].push_back(monster);
}

void MonsterCellIndex::Move(const Character* character, float x) {
    auto it = _entries.find(character);
    if (it == _entries.end()) return;
    const int key = Key(x);
    if (key == it->second.key) return;
    Unlink(it->second.key, it->second.monster);
    it->second.key = key;
    _cells[key].push_back(it->second.monster);
}

void MonsterCellIndex::Remove(const Character* character) {
    auto it = _entries.find(character);
    if (it == _entries.end()) return;
    Unlink(it->second.key, it->second.monster);
    _entries.erase(it);
}

void MonsterCellIndex::Clear() {
    _entries.clear();
    _cells.clear();
}

// Fills the gap with the last element, so a bucket's order is not kept.
void MonsterCellIndex::Unlink(int key, const Monster* monster) {
    auto cell = _cells.find(key);
    if (cell == _cells.end()) return;
    auto& list = cell->second;
    auto it = std::find(list.begin(), list.end(), monster);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
}

std::size_t CellAnswers::Home(int cell) const {
    // Fibonacci hashing spreads neighbouring cells, which are what the trees ask.
    const std::uint64_t h = static_cast<std::uint32_t>(cell) * 0x9E3779B97F4A7C15ull;
    // The mask needs a power-of-two size; Grow starts at 64 and doubles.
    return static_cast<std::size_t>(h >> 32) & (_slots.size() - 1);
}

const bool* CellAnswers::Find(int cell) const {
    if (_slots.empty()) return nullptr;
    for (std::size_t i = Home(cell);; i = (i + 1) & (_slots.size() - 1)) {
        const Slot& s = _slots[i];
        if (s.stamp != _stamp) return nullptr;
        if (s.cell == cell) return &s.answer;
    }
}

void CellAnswers::Put(int cell, bool answer) {
    // At most half full: 64 slots take 32 cells and the 33rd grows the table. The free slots are
    // what ends a probe.
    if ((_count + 1) * 2 > _slots.size()) Grow();
    for (std::size_t i = Home(cell);; i = (i + 1) & (_slots.size() - 1)) {
        Slot& s = _slots[i];
        if (s.stamp != _stamp) {
            s = Slot{cell, _stamp, answer};
            ++_count;
            return;
        }
        if (s.cell == cell) {
            s.answer = answer;
            return;
        }
    }
}

void CellAnswers::Grow() {
    std::vector<Slot> old = std::move(_slots);
    _slots.assign(old.empty() ? 64 : old.size() * 2, Slot{});
    const std::uint32_t stamp = _stamp;
    _count = 0;
    for (const Slot& s : old)
        if (s.stamp == stamp) Put(s.cell, s.answer);
}

}  // namespace Client::Character
