#pragma once
// One shared string object per distinct text. Texts interned from a range of a character
// buffer make a new string only when the text is not held yet. Held strings are kept sorted by
// ReversedStringComparer: shorter first, equal lengths from the last UTF-16 code unit on.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/TextArg.h"

namespace VantorEngine {

class ReversedStringComparer {
public:
    static const ReversedStringComparer Instance;
    // Null orders first; then StringExtension::ReversedCompareToEx with delta 0.
    int Compare(TextArg a, TextArg b) const;
    int operator()(TextArg a, TextArg b) const { return Compare(a, b); }
};

class StringIntern {
public:
    using Text = std::shared_ptr<const std::string>;

    StringIntern() = default;
    // A copy of `other` (same capacity, strings and order); null gives an empty table.
    explicit StringIntern(const StringIntern* other);

    // The held string equal to `text`, else `text` itself, now held. Null throws
    // ArgumentNullException "text is null".
    Text Intern(const Text& text);
    // The held string equal to `text`, or null; nothing is added.
    Text IsInterned(const Text& text) const;
    Text IsInterned(std::string_view text) const;

    // Range forms: the held string equal to buffer[startIndex, startIndex + count), or a new
    // one made from it. Throws ArgumentNullException "Invalid startIndex or count" unless
    // 0 <= startIndex < buffer length and startIndex + count <= buffer length.
    Text Intern(std::string_view buffer, int startIndex, int count);
    Text Intern(std::string_view buffer) { return Intern(buffer, 0, static_cast<int>(buffer.size())); }
    Text IsInterned(std::string_view buffer, int startIndex, int count) const;
    Text Intern(std::nullptr_t) = delete;

    int Count() const { return _size; }
    int Capacity() const { return static_cast<int>(_texts.size()); }
    void SetCapacity(int value);
    void TrimExcess();
    // The held strings in order.
    std::vector<Text> Texts() const { return {_texts.begin(), _texts.begin() + _size}; }

    // The process-wide table.
    static StringIntern& DefaultStringIntern();

private:
    int _BinarySearch(std::string_view key) const;
    int _BinarySearch(std::string_view buffer, int startIndex, int count) const;
    static void Validate(std::string_view buffer, int startIndex, int count);
    void _Insert(int index, Text text);
    void _EnsureCapacity(int min);

    std::vector<Text> _texts;
    int _size = 0;
};

}  // namespace VantorEngine
