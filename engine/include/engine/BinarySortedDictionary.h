/*
 * Reaches pairs by position: a binary search turns a key into an index or, on a miss, into the
 * complement of the slot where the key belongs, and the insert path uses that slot directly. Key i
 * and value i form one pair, so each shift, merge, sort and reallocation is done on both arrays
 * alike. Single inserts and merged runs share one growth rule, which leaves the reallocation to
 * SetCapacity. Cursors, iterators and the key and value views hold a plain pointer to the
 * dictionary and read it by index, so it must outlive them and stay at its address.
 */
#pragma once
// A map kept as two parallel arrays sorted by key, searched by binary search: no node per
// entry, enumeration in key order. For large tables filled mostly once and read often.
//
// Keys can be null only when the key type can (pointers, shared_ptr, optional); only then are
// keys tested for null. Both arrays always have the capacity's length, slots past Count hold
// default values; a dictionary of capacity 0 allocates nothing. Every change of the contents
// moves the version on, and a cursor or range-for made before it fails on its next step with
// InvalidOperationException "Invalid table version".
#include <algorithm>
#include <compare>
#include <cstdint>
#include <functional>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Exception.h"
#include "platform/Format.h"

namespace VantorEngine {

namespace SortedDetail {

// Tells at compile time whether a type has a null state and how to test for it. This general case
// serves types without one, such as int or std::string, for which the answer is a constant false.
template <class T>
struct Nullable : std::false_type {
    static bool IsNull(const T&) { return false; }
};
template <class T>
struct Nullable<T*> : std::true_type {
    static bool IsNull(T* p) { return p == nullptr; }
};
template <class T>
struct Nullable<std::shared_ptr<T>> : std::true_type {
    static bool IsNull(const std::shared_ptr<T>& p) { return p == nullptr; }
};
template <class T>
struct Nullable<std::optional<T>> : std::true_type {
    static bool IsNull(const std::optional<T>& p) { return !p.has_value(); }
};

// The text of a key or value in failure messages.
template <class T>
std::string Text(const T& v) {
    if constexpr (Nullable<T>::value) {
        // The null test has to come first because both branches below dereference. An optional is
        // opened through value(), pointers and shared_ptr have no such member and use *v; each
        // recurses, so a shared_ptr to an optional int is unwrapped twice, down to the int.
        if (Nullable<T>::IsNull(v)) return "";
        if constexpr (requires { v.value(); }) {
            return Text(v.value());
        } else {
            return Text(*v);
        }
    } else if constexpr (std::is_constructible_v<Platform::FormatArg, const T&>) {
        return Platform::FormatArg(v).ToText();
    } else {
        // Keeps the failure messages compiling for key and value types that cannot be turned into
        // a FormatArg.
        return "?";
    }
}

// The key type's default order; null (where possible) first.
template <class T>
int DefaultCompare(const T& a, const T& b) {
    // shared_ptr and optional are ordered by what they hold, so two shared_ptr keys to equal
    // strings count as the same key. Raw pointers skip this branch and are compared as addresses.
    if constexpr (Nullable<T>::value && !std::is_pointer_v<T>) {
        const bool an = Nullable<T>::IsNull(a), bn = Nullable<T>::IsNull(b);
        // Settles the cases where a dereference is impossible: two nulls give 0, null against a
        // value gives -1, a value against null gives 1.
        if (an || bn) return an == bn ? 0 : (an ? -1 : 1);
        return DefaultCompare(*a, *b);
    } else {
        // Needs only operator< of the type; two keys of which neither is less than the other count
        // as equal.
        if (a < b) return -1;
        if (b < a) return 1;
        return 0;
    }
}

}  // namespace SortedDetail

// The comparer alone decides which keys are the same in keyed access: zero means equal, a negative
// result puts the first argument earlier. Its answers must not change for stored keys, so with
// shared_ptr keys the pointee must not be altered in a way that affects the order; nothing sorts
// the arrays again after construction.
template <class TKey, class TValue>
class BinarySortedDictionary {
public:
    using Comparer = std::function<int(const TKey&, const TKey&)>;
    struct KeyValuePair {
        TKey Key{};
        TValue Value{};
        bool operator==(const KeyValuePair&) const = default;
    };
    static constexpr bool _isKeyNullable = SortedDetail::Nullable<TKey>::value;

    BinarySortedDictionary() : _comparer(DefaultComparer()) {}
    explicit BinarySortedDictionary(int capacity) : _comparer(DefaultComparer()) {
        if (capacity < 0) throw Platform::ArgumentException("capacity should be greater than 0.");
        _keys.resize(static_cast<size_t>(capacity));
        _values.resize(static_cast<size_t>(capacity));
        _capacity = capacity;
    }
    // An empty function is replaced here, so the search can call _comparer without testing it. The
    // other constructors that take a comparer delegate to this one.
    explicit BinarySortedDictionary(Comparer comparer) : _comparer(comparer ? std::move(comparer) : DefaultComparer()) {}
    // A negative capacity is below the current size of 0, so SetCapacity refuses it with
    // ArgumentOutOfRangeException.
    BinarySortedDictionary(int capacity, Comparer comparer) : BinarySortedDictionary(std::move(comparer)) {
        SetCapacity(capacity);
    }
    // A copy holding exactly the pairs of `dict`, as they stand, under `comparer` (the default
    // order when empty).
    BinarySortedDictionary(const BinarySortedDictionary& dict, Comparer comparer)
        : BinarySortedDictionary(std::move(comparer)) {
        // Only the used slots are copied: a source with 3 pairs and capacity 8 gives capacity 3.
        // Nothing is sorted again, so `comparer` must rank these keys in the order they already
        // have, or the binary search would miss keys that are present.
        _size = dict._size;
        _keys.assign(dict._keys.begin(), dict._keys.begin() + _size);
        _values.assign(dict._values.begin(), dict._values.begin() + _size);
        _capacity = _size;
        ++_version;
    }
    // The pairs of any other map (a range of key/value pairs), sorted by `comparer`.
    template <class Map>
        requires requires(const Map& m) {
            m.begin()->first;
            m.begin()->second;
            m.size();
        }
    explicit BinarySortedDictionary(const Map& dict, Comparer comparer = nullptr)
        : BinarySortedDictionary(std::move(comparer)) {
        _size = static_cast<int>(dict.size());
        _keys.reserve(dict.size());
        _values.reserve(dict.size());
        for (const auto& [k, v] : dict) {
            _keys.push_back(k);
            _values.push_back(v);
        }
        _capacity = _size;
        ++_version;
        // The source may come in any order, so both arrays are filled first and sorted together at
        // the end. Its keys must be distinct under `comparer`, since the pairs are taken as given.
        _Sort();
    }
    BinarySortedDictionary(const BinarySortedDictionary&) = default;
    BinarySortedDictionary& operator=(const BinarySortedDictionary&) = default;
    BinarySortedDictionary(BinarySortedDictionary&&) noexcept = default;
    BinarySortedDictionary& operator=(BinarySortedDictionary&&) noexcept = default;

    int Count() const { return _size; }
    int Capacity() const { return _capacity; }
    const Comparer& GetComparer() const { return _comparer; }

    void Add(const TKey& key, const TValue& value) {
        if (IsNull(key)) throw Platform::ArgumentNullException("key is null, value=" + SortedDetail::Text(value));
        const int index = _BinarySearch(key);
        if (index >= 0) {
            throw Platform::ArgumentException(Platform::Format("Find duplicated key={0}, newValue={1}, oldValue={2}",
                                                               SortedDetail::Text(key), SortedDetail::Text(value),
                                                               SortedDetail::Text(_values[index])));
        }
        _InsertByIndex(~index, key, value);
    }
    void Add(const KeyValuePair& pair) { Add(pair.Key, pair.Value); }

    // The value of a present key; KeyNotFoundException "key =" + key otherwise.
    const TValue& Item(const TKey& key) const {
        CheckKey(key);
        const int index = _BinarySearch(key);
        if (index < 0) throw Platform::KeyNotFoundException("key =" + SortedDetail::Text(key));
        // The reference points into the value array, so it is good only until an insert, removal
        // or capacity change moves or replaces the values.
        return _values[index];
    }
    // Replaces the value of a present key, inserts an absent one.
    void SetItem(const TKey& key, const TValue& value) {
        CheckKey(key);
        const int index = _BinarySearch(key);
        if (index >= 0) {
            // Only the value is replaced. When the comparer treats different keys as equal, the
            // key stored first stays. The version still moves on, so assigning to a present key
            // also ends running enumerations.
            _values[index] = value;
            BumpVersion();
        } else {
            _InsertByIndex(~index, key, value);
        }
    }

    // Adds pairs whose keys are all absent and given in ascending order, with the capacity, the
    // version and the contents that adding them one by one gives, in one merge pass.
    void AddSortedRun(std::vector<TKey> keys, std::vector<TValue> values) {
        // `values` must be as long as `keys`, and the keys are not tested for null, order or
        // duplicates here. The capacity loop below repeats the normal growth step: 3 pairs in
        // capacity 4 plus a run of 7 need 10 slots, so it goes 4, 8, 16.
        const int m = static_cast<int>(keys.size());
        if (m == 0) return;
        while (static_cast<int>(_keys.size()) < _size + m) _EnsureCapacity(_size + 1);
        // Merges from the back, so that no stored pair is overwritten before it has moved. With
        // [2, 5] and the run [3, 9], 9 goes to slot 3, 5 to slot 2 and 3 to slot 1; then the run
        // is used up and 2 is already in place, which is why the loop watches only j.
        int i = _size - 1, j = m - 1;
        for (int k = _size + m - 1; j >= 0; --k) {
            if (i >= 0 && _comparer(keys[j], _keys[i]) < 0) {
                _keys[k] = std::move(_keys[i]);
                _values[k] = std::move(_values[i]);
                --i;
            } else {
                _keys[k] = std::move(keys[j]);
                _values[k] = std::move(values[j]);
                --j;
            }
        }
        _size += m;
        // Counts one version step per added pair, as single adds would, and wraps in unsigned
        // arithmetic.
        _version = static_cast<int>(static_cast<std::uint32_t>(_version) + static_cast<std::uint32_t>(m));
    }

    bool TryGetValue(const TKey& key, TValue& value) const {
        CheckKey(key);
        const int index = _BinarySearch(key);
        // A miss overwrites the caller's variable with a default value, so nothing it held before
        // the call survives.
        value = index >= 0 ? _values[index] : TValue{};
        return index >= 0;
    }
    // The position, or the complement of the insertion position.
    int TryIndexValue(const TKey& key, TValue& value) const {
        CheckKey(key);
        const int index = _BinarySearch(key);
        value = index >= 0 ? _values[index] : TValue{};
        return index;
    }
    // A null key is simply absent here, whereas IndexOfKey, TryGetValue and Item throw for it.
    bool ContainsKey(const TKey& key) const { return !IsNull(key) && _BinarySearch(key) >= 0; }
    int IndexOfKey(const TKey& key) const {
        CheckKey(key);
        return _BinarySearch(key);
    }
    bool ContainsValue(const TValue& value) const { return IndexOfValue(value) >= 0; }
    // Values are not sorted, so this walks the used slots and gives the position of the first
    // equal value in key order.
    int IndexOfValue(const TValue& value) const {
        for (int i = 0; i < _size; ++i) {
            if (_values[i] == value) return i;
        }
        return -1;
    }

    bool Remove(const TKey& key) {
        if (IsNull(key)) return false;
        const int index = _BinarySearch(key);
        if (index < 0) return false;
        RemoveAt(index);
        return true;
    }
    void RemoveAt(int index) {
        if (index < 0 || index >= _size) throw Platform::ArgumentOutOfRangeException("index is out of range.");
        // The size drops first, so _size is now the index of the last old slot and the source
        // range ends at _size + 1. Removing index 0 of [a, b, c] moves b and c to slots 0 and 1
        // and leaves slot 2 to be reset.
        --_size;
        if (index < _size) {
            std::move(_keys.begin() + index + 1, _keys.begin() + _size + 1, _keys.begin() + index);
            std::move(_values.begin() + index + 1, _values.begin() + _size + 1, _values.begin() + index);
        }
        // Resets the vacated slot so that it no longer keeps hold of anything, such as a
        // shared_ptr's object; this also covers removal of the last pair, where nothing was
        // shifted.
        _keys[_size] = TKey{};
        _values[_size] = TValue{};
        BumpVersion();
    }
    // Removes every pair the predicate holds for, keeping the order of the rest.
    int RemoveAll(const std::function<bool(const TKey&, const TValue&)>& match) {
        if (!match) throw Platform::ArgumentNullException("match is null");
        // The first pass only searches, so a call that matches nothing moves nothing and keeps the
        // version. After it, `free` is the next slot to fill: removing even keys from [1, 2, 3, 4]
        // stops at free = 1, moves 3 into slot 1 and resets slots 2 and 3.
        int free = 0;
        while (free < _size && !match(_keys[free], _values[free])) ++free;
        if (free >= _size) return 0;
        BumpVersion();
        for (int current = free + 1; current < _size; ++current) {
            if (!match(_keys[current], _values[current])) {
                _keys[free] = std::move(_keys[current]);
                _values[free] = std::move(_values[current]);
                ++free;
            }
        }
        for (int i = free; i < _size; ++i) {
            _keys[i] = TKey{};
            _values[i] = TValue{};
        }
        const int removed = _size - free;
        _size = free;
        return removed;
    }
    void Clear() {
        // The version moves on even when the dictionary is already empty. The capacity is kept;
        // SetCapacity(0) afterwards gives up the memory.
        BumpVersion();
        if (_size >= 1) {
            std::fill(_keys.begin(), _keys.begin() + _size, TKey{});
            std::fill(_values.begin(), _values.begin() + _size, TValue{});
            _size = 0;
        }
    }
    // Each pair in key order; the dictionary is read afresh before each call.
    template <class F>
    void ForEach(F&& action) {
        for (int i = 0; i < _size; ++i) action(KeyValuePair{_keys[i], _values[i]});
    }

    // Changes the storage but not the contents, so the version stays and cursors, which read by
    // index, carry on. References to stored values do not survive it.
    void SetCapacity(int value) {
        if (value == static_cast<int>(_keys.size())) return;
        if (value < _size) throw Platform::ArgumentOutOfRangeException("New capacity is smaller than already.");
        // Only 0 gets this far, because a negative value is always below _size. Swapping with a
        // temporary vector really frees the memory, which clear() would not do.
        if (value < 1) {
            std::vector<TKey>().swap(_keys);
            std::vector<TValue>().swap(_values);
            _capacity = 0;
            return;
        }
        // Both new arrays are allocated before anything is moved, so a failed allocation leaves
        // the dictionary as it was.
        std::vector<TKey> keys(static_cast<size_t>(value));
        std::vector<TValue> values(static_cast<size_t>(value));
        std::move(_keys.begin(), _keys.begin() + _size, keys.begin());
        std::move(_values.begin(), _values.begin() + _size, values.begin());
        _keys.swap(keys);
        _values.swap(values);
        _capacity = value;
    }
    void TrimExcess() {
        // Shrinks only when more than about a tenth is unused: with capacity 10 the threshold is
        // 9, so 9 pairs stay as they are and 8 pairs cut the capacity to 8.
        const int threshold = static_cast<int>(static_cast<double>(_keys.size()) * 0.9);
        if (_size < threshold) SetCapacity(_size);
    }

    // Pair forms: present when the key is there with an equal value.
    bool Contains(const KeyValuePair& pair) const {
        const int index = IndexOfKey(pair.Key);
        return index >= 0 && _values[index] == pair.Value;
    }
    bool Remove(const KeyValuePair& pair) {
        // Goes through IndexOfKey, so a null key throws here, while Remove by key returns false
        // for it.
        const int index = IndexOfKey(pair.Key);
        if (index < 0 || !(_values[index] == pair.Value)) return false;
        RemoveAt(index);
        return true;
    }
    void CopyTo(std::vector<KeyValuePair>* array, int arrayIndex) const {
        if (!array) throw Platform::ArgumentNullException("array is null");
        const int length = static_cast<int>(array->size());
        if (arrayIndex < 0 || arrayIndex > length) {
            throw Platform::ArgumentOutOfRangeException(
                Platform::Format("ArrayIndex = {0}, array.Length={1}", arrayIndex, length));
        }
        // The target is never enlarged. The range check above keeps this subtraction from going
        // negative; an arrayIndex equal to the length passes only when there are no pairs to copy.
        if (length - arrayIndex < _size) {
            throw Platform::ArgumentException(Platform::Format("ArrayIndex = {0}, array.Length={1}", arrayIndex, length));
        }
        for (int i = 0; i < _size; ++i) (*array)[arrayIndex + i] = KeyValuePair{_keys[i], _values[i]};
    }

    std::string ToString() const {
        return "[BinarySortedDictionary] Capacity= " + std::to_string(_capacity) + ", Count= " + std::to_string(_size);
    }

    // Cursor over the pairs (or the keys or values of a view).
    template <class Element, class Get>
    class Cursor {
    public:
        // Records the version at creation. A null table gives a cursor that is simply empty.
        explicit Cursor(const BinarySortedDictionary* table) : _table(table), _version(table ? table->_version : 0) {}
        bool MoveNext() {
            if (!_table) return false;
            CheckVersion();
            if (_index < _table->_size) {
                // Copies the element, so Current keeps its content until the next MoveNext or
                // Reset, and holds a default value before the first step.
                _current = Get{}(*_table, _index);
                ++_index;
                return true;
            }
            // Parks the index past the end, so further calls keep returning false, with Current
            // back at its default.
            _index = _table->_size + 1;
            _current = Element{};
            return false;
        }
        const Element& Current() const { return _current; }
        void Reset() {
            // Resetting does not take over a newer version: once the contents have changed, this
            // throws too, and a new cursor is needed.
            if (_table) CheckVersion();
            _index = 0;
            _current = Element{};
        }

    private:
        void CheckVersion() const {
            if (_table->_version != _version) throw Platform::InvalidOperationException("Invalid table version");
        }
        Element _current{};
        const BinarySortedDictionary* _table;
        int _index = 0;
        int _version;
    };
    struct GetPair {
        KeyValuePair operator()(const BinarySortedDictionary& t, int i) const { return {t._keys[i], t._values[i]}; }
    };
    struct GetKey {
        const TKey& operator()(const BinarySortedDictionary& t, int i) const { return t._keys[i]; }
    };
    struct GetValue {
        const TValue& operator()(const BinarySortedDictionary& t, int i) const { return t._values[i]; }
    };
    using Enumerator = Cursor<KeyValuePair, GetPair>;
    using KeyEnumerator = Cursor<TKey, GetKey>;
    using ValueEnumerator = Cursor<TValue, GetValue>;
    Enumerator GetEnumerator() const { return Enumerator(this); }

    // Range-for form: the version is recorded when it starts and checked at every step.
    template <class Get>
    class Iterator {
    public:
        Iterator(const BinarySortedDictionary* table, int index)
            : _table(table), _index(index), _version(table->_version) {}
        // decltype(auto) keeps the getter's return type: pairs come as temporary copies, keys and
        // values as const references into the arrays.
        decltype(auto) operator*() const { return Get{}(*_table, _index); }
        Iterator& operator++() {
            // The check sits in the step, not in the dereference, so a loop that changes the
            // dictionary and then breaks out at once does not throw.
            if (_table->_version != _version) throw Platform::InvalidOperationException("Invalid table version");
            ++_index;
            return *this;
        }
        // Compares positions only; end() carries the size as it was when the loop began, and the
        // step check stops a loop whose size has changed since.
        bool operator==(const Iterator& o) const { return _index == o._index; }

    private:
        const BinarySortedDictionary* _table;
        int _index;
        int _version;
    };
    Iterator<GetPair> begin() const { return {this, 0}; }
    Iterator<GetPair> end() const { return {this, _size}; }

    // Read-only live views of the keys and the values.
    template <class Element, class Get, class CursorType>
    class View {
    public:
        // `name` is used only in the text of the index failure and is kept as a plain pointer, so
        // it has to outlive the view.
        explicit View(const BinarySortedDictionary* table, const char* name) : _table(table), _name(name) {}
        int Count() const { return _table->_size; }
        const Element& Item(int index) const {
            if (index < 0 || index >= _table->_size) {
                throw Platform::IndexOutOfRangeException(
                    Platform::Format("[{0}.get_Item()] index={1}, count={2}", _name, index, _table->_size));
            }
            return Get{}(*_table, index);
        }
        const Element& operator[](int index) const { return Item(index); }
        // A linear search with operator==, even for keys; IndexOfKey on the dictionary uses the
        // binary search and the comparer instead.
        int IndexOf(const Element& element) const {
            for (int i = 0; i < _table->_size; ++i) {
                if (Get{}(*_table, i) == element) return i;
            }
            return -1;
        }
        bool Contains(const Element& element) const { return IndexOf(element) != -1; }
        void CopyTo(std::vector<Element>* array, int index = 0) const {
            if (!array) throw Platform::ArgumentNullException("array");
            // An index beyond the array makes the difference negative, so this one test also
            // refuses that case, even for an empty dictionary.
            if (index < 0 || static_cast<int>(array->size()) - index < _table->_size) {
                throw Platform::ArgumentException("Destination array was not long enough.");
            }
            for (int i = 0; i < _table->_size; ++i) (*array)[index + i] = Get{}(*_table, i);
        }
        std::vector<Element> ToArray() const {
            std::vector<Element> out;
            out.reserve(_table->_size);
            for (int i = 0; i < _table->_size; ++i) out.push_back(Get{}(*_table, i));
            return out;
        }
        template <class F>
        void ForEach(F&& action) const {
            // Reads the count again before each call and does not check the version, unlike the
            // cursor and range-for forms.
            for (int i = 0; i < _table->_size; ++i) action(Get{}(*_table, i));
        }
        CursorType GetEnumerator() const { return CursorType(_table); }
        Iterator<Get> begin() const { return {_table, 0}; }
        Iterator<Get> end() const { return {_table, _table->_size}; }

    private:
        const BinarySortedDictionary* _table;
        const char* _name;
    };
    using KeyList = View<TKey, GetKey, KeyEnumerator>;
    using ValueList = View<TValue, GetValue, ValueEnumerator>;
    KeyList Keys() const { return KeyList(this, "KeyList"); }
    ValueList Values() const { return ValueList(this, "ValueList"); }

private:
    static Comparer DefaultComparer() {
        return [](const TKey& a, const TKey& b) { return SortedDetail::DefaultCompare(a, b); };
    }
    static bool IsNull(const TKey& key) {
        if constexpr (_isKeyNullable) return SortedDetail::Nullable<TKey>::IsNull(key);
        return false;
    }
    static void CheckKey(const TKey& key) {
        if (IsNull(key)) throw Platform::ArgumentNullException("key is null");
    }
    void BumpVersion() { _version = static_cast<int>(static_cast<std::uint32_t>(_version) + 1u); }

    // Returns the index of the key, or ~lo, where lo is the slot that keeps the order. In [10, 20,
    // 30] a search for 25 ends with lo = 2 and returns -3, and ~(-3) gives 2 again. The complement
    // is negative even for slot 0, so a miss cannot be mistaken for a hit; an empty dictionary
    // gives -1.
    int _BinarySearch(const TKey& key) const {
        int lo = 0, hi = _size - 1;
        while (lo <= hi) {
            // Halving the distance instead of the sum keeps large indices from overflowing int.
            const int mid = lo + ((hi - lo) >> 1);
            const int c = _comparer(key, _keys[mid]);
            if (c == 0) return mid;
            if (c < 0) {
                hi = mid - 1;
            } else {
                lo = mid + 1;
            }
        }
        return ~lo;
    }
    // Expects an index from 0 to _size that keeps the keys in order, as the complement of a missed
    // search does. Only a negative index is refused.
    void _InsertByIndex(int index, const TKey& key, const TValue& value) {
        if (index < 0) {
            throw Platform::ArgumentOutOfRangeException(Platform::Format("[Insert()] index < 0, index={0}", index));
        }
        if (_size == static_cast<int>(_keys.size())) _EnsureCapacity(_size + 1);
        // Source and target overlap by all but one slot, so the move must run from the back; a
        // forward move would copy the first pair over the rest.
        std::move_backward(_keys.begin() + index, _keys.begin() + _size, _keys.begin() + _size + 1);
        std::move_backward(_values.begin() + index, _values.begin() + _size, _values.begin() + _size + 1);
        _keys[index] = key;
        _values[index] = value;
        ++_size;
        BumpVersion();
    }
    void _EnsureCapacity(int min) {
        const long long length = static_cast<long long>(_keys.size());
        // Works in 64 bits so that doubling cannot overflow before the limit is applied. The
        // capacity goes 4, 8, 16 from empty, or 5, 10, 20 from a preset 5.
        long long next = length == 0 ? 4 : length * 2;
        constexpr long long kMax = 2146435071;  // 0x7FEFFFFF
        next = next > kMax ? kMax : std::max<long long>(next, min);
        SetCapacity(static_cast<int>(next));
    }
    void _Sort() {
        // Sorts positions rather than pairs, so one permutation can be applied to both arrays:
        // keys [3, 1, 2] give the order [1, 2, 0]. Keys are moved only after the sort, because the
        // comparison reads them through these positions.
        std::vector<int> order(static_cast<size_t>(_size));
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [this](int a, int b) { return _comparer(_keys[a], _keys[b]) < 0; });
        std::vector<TKey> keys;
        std::vector<TValue> values;
        keys.reserve(_keys.size());
        values.reserve(_values.size());
        for (int i : order) {
            keys.push_back(std::move(_keys[i]));
            values.push_back(std::move(_values[i]));
        }
        // Fills the slots past the pairs with defaults again, so that both arrays keep the
        // capacity's length.
        keys.resize(_keys.size());
        values.resize(_values.size());
        _keys.swap(keys);
        _values.swap(values);
    }

    // The first _size slots are in ascending comparer order, which the binary search depends on.
    std::vector<TKey> _keys;
    std::vector<TValue> _values;
    int _size = 0;
    // Kept equal to _keys.size(); whatever resizes the arrays has to set it too.
    int _capacity = 0;
    Comparer _comparer;
    // Compared only for equality with the number a cursor or iterator recorded, so wrapping around
    // does no harm to ordinary use.
    int _version = 0;
};

}  // namespace VantorEngine
