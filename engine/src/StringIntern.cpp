#include "engine/StringIntern.h"

#include <algorithm>

#include "engine/StringExtension.h"
#include "platform/Exception.h"

namespace VantorEngine {

const ReversedStringComparer ReversedStringComparer::Instance{};

int ReversedStringComparer::Compare(TextArg a, TextArg b) const { return StringExtension::ReversedCompareToEx(a, b, 0); }

StringIntern::StringIntern(const StringIntern* other) {
    if (other) {
        _texts = other->_texts;
        _size = other->_size;
    }
}

StringIntern& StringIntern::DefaultStringIntern() {
    static StringIntern* table = new StringIntern();
    return *table;
}

int StringIntern::_BinarySearch(std::string_view key) const {
    if (_texts.empty()) return -1;
    int lo = 0, hi = _size - 1;
    while (lo <= hi) {
        const int mid = lo + ((hi - lo) >> 1);
        const int c = Utf16::ReversedCompare(*_texts[mid], key);
        if (c == 0) return mid;
        if (c < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return ~lo;
}

// Lower-bound search over a range of the buffer; compares in place, so nothing is allocated.
int StringIntern::_BinarySearch(std::string_view buffer, int startIndex, int count) const {
    if (_size == 0) return -1;
    const std::string_view range = buffer.substr(static_cast<size_t>(startIndex), static_cast<size_t>(count));
    int lo = -1, hi = _size;
    while (lo + 1 != hi) {
        const int mid = lo + ((hi - lo) >> 1);
        if (Utf16::ReversedCompare(*_texts[mid], range) < 0) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    if (hi == _size || Utf16::ReversedCompare(*_texts[hi], range) != 0) return ~hi;
    return hi;
}

void StringIntern::Validate(std::string_view buffer, int startIndex, int count) {
    const long long length = static_cast<long long>(buffer.size());
    if (startIndex < 0 || count < 0 || startIndex >= length || static_cast<long long>(startIndex) + count > length) {
        throw Platform::ArgumentNullException("Invalid startIndex or count");
    }
}

StringIntern::Text StringIntern::Intern(const Text& text) {
    if (!text) throw Platform::ArgumentNullException("text is null");
    const int index = _BinarySearch(*text);
    if (index >= 0) return _texts[index];
    _Insert(~index, text);
    return text;
}

StringIntern::Text StringIntern::IsInterned(const Text& text) const {
    if (!text) throw Platform::ArgumentNullException("text is null");
    return IsInterned(std::string_view(*text));
}

StringIntern::Text StringIntern::IsInterned(std::string_view text) const {
    const int index = _BinarySearch(text);
    return index >= 0 ? _texts[index] : nullptr;
}

StringIntern::Text StringIntern::Intern(std::string_view buffer, int startIndex, int count) {
    Validate(buffer, startIndex, count);
    const int index = _BinarySearch(buffer, startIndex, count);
    if (index >= 0) return _texts[index];
    auto text = std::make_shared<const std::string>(buffer.substr(static_cast<size_t>(startIndex), static_cast<size_t>(count)));
    _Insert(~index, text);
    return text;
}

StringIntern::Text StringIntern::IsInterned(std::string_view buffer, int startIndex, int count) const {
    Validate(buffer, startIndex, count);
    const int index = _BinarySearch(buffer, startIndex, count);
    return index >= 0 ? _texts[index] : nullptr;
}

void StringIntern::_Insert(int index, Text text) {
    if (_size == Capacity()) _EnsureCapacity(_size + 1);
    std::move_backward(_texts.begin() + index, _texts.begin() + _size, _texts.begin() + _size + 1);
    _texts[index] = std::move(text);
    ++_size;
}

void StringIntern::_EnsureCapacity(int min) {
    const long long capacity = Capacity();
    long long next = capacity == 0 ? 4 : capacity * 2;
    constexpr long long kMax = 2146435071;  // 0x7FEFFFFF
    next = next > kMax ? kMax : std::max<long long>(next, min);
    SetCapacity(static_cast<int>(next));
}

void StringIntern::SetCapacity(int value) {
    if (value == Capacity()) return;
    if (value < _size) throw Platform::ArgumentOutOfRangeException("New capacity is smaller than already.");
    if (value < 1) {
        std::vector<Text>().swap(_texts);
        return;
    }
    std::vector<Text> texts(static_cast<size_t>(value));
    std::move(_texts.begin(), _texts.begin() + _size, texts.begin());
    _texts.swap(texts);
}

void StringIntern::TrimExcess() {
    const int threshold = static_cast<int>(static_cast<double>(Capacity()) * 0.9);
    if (_size < threshold) SetCapacity(_size);
}

}  // namespace VantorEngine
