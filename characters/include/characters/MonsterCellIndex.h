#pragma once
// The live monsters bucketed by whole unit of x, so the question "does a monster stand on this
// x?" looks at the one or two buckets around it instead of every monster. The manager keeps it
// in step with its live list; each character move re-buckets its monster.
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Client::Character {

class Character;
class Monster;

class MonsterCellIndex {
public:
    // Indexed monsters are in the manager's live list, which owns them while they are here.
    void Add(Monster* monster, Character* character, float x);
    // Nothing for a character that is not indexed.
    void Move(const Character* character, float x);
    void Remove(const Character* character);
    void Clear();
    bool Contains(const Character* character) const { return _entries.count(character) != 0; }

    // Calls `f` with every monster whose bucket could hold an x within `tolerance` of `x`
    // (tolerance well below one unit); stops and returns true when `f` does.
    template <class F>
    bool AnyNear(float x, float tolerance, F&& f) const {
        const int first = Key(static_cast<double>(x) - 10.0 * tolerance);
        const int last = Key(static_cast<double>(x) + 10.0 * tolerance);
        for (int key = first;; ++key) {
            auto it = _cells.find(key);
            if (it != _cells.end()) {
                for (Monster* m : it->second)
                    if (f(m)) return true;
            }
            if (key == last) return false;
        }
    }

private:
    static int Key(double x);
    void Unlink(int key, const Monster* monster);

    struct Entry {
        Monster* monster;
        int key;
    };
    std::unordered_map<const Character*, Entry> _entries;
    // Buckets are kept when they empty, so a warm room moves monsters without allocating.
    std::unordered_map<int, std::vector<Monster*>> _cells;
};

// The answers of one frame by cell: cleared in constant time by a new stamp, keeping its memory
// across frames, and found without walking every answer.
class CellAnswers {
public:
    // The answer stored under `cell` since the last Clear, or null.
    const bool* Find(int cell) const;
    void Put(int cell, bool answer);
    void Clear() {
        if (++_stamp == 0) {
            // After a wrap, stale slots could pass for fresh ones.
            for (Slot& s : _slots) s.stamp = 0;
            _stamp = 1;
        }
        _count = 0;
    }

private:
    struct Slot {
        int cell = 0;
        std::uint32_t stamp = 0;
        bool answer = false;
    };
    std::size_t Home(int cell) const;
    void Grow();

    std::vector<Slot> _slots;
    std::uint32_t _stamp = 1;
    std::size_t _count = 0;
};

}  // namespace Client::Character
