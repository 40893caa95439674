#include "engine/StringExtension.h"

#include <vector>

#include "platform/Exception.h"

namespace VantorEngine::Utf16 {

namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Decodes one well-formed UTF-8 sequence at `i`; 0 when the bytes there are malformed.
size_t DecodeAt(std::string_view s, size_t i, char32_t& cp) {
    const auto c0 = static_cast<unsigned char>(s[i]);
    if (c0 < 0x80) {
        cp = c0;
        return 1;
    }
    size_t n;
    char32_t min;
    if ((c0 & 0xE0) == 0xC0) {
        n = 2, cp = c0 & 0x1F, min = 0x80;
    } else if ((c0 & 0xF0) == 0xE0) {
        n = 3, cp = c0 & 0x0F, min = 0x800;
    } else if ((c0 & 0xF8) == 0xF0) {
        n = 4, cp = c0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if (!IsContinuation(c)) return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

// Walks the UTF-16 code units of UTF-8 text from the last one to the first.
class Backward {
public:
    explicit Backward(std::string_view s) : s_(s), pos_(s.size()) {}

    bool Next(char16_t& unit) {
        if (pending_) {
            unit = pending_;
            pending_ = 0;
            return true;
        }
        if (pos_ == 0) return false;
        char32_t cp = 0xFFFD;
        size_t start = pos_ - 1;
        // A sequence ends here when its lead byte, at most three bytes back, decodes to pos_.
        for (size_t back = 1; back <= 4 && back <= pos_; ++back) {
            size_t lead = pos_ - back;
            char32_t c;
            if (!IsContinuation(static_cast<unsigned char>(s_[lead]))) {
                if (DecodeAt(s_, lead, c) == back) {
                    start = lead;
                    cp = c;
                }
                break;
            }
        }
        pos_ = start;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            unit = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
            pending_ = static_cast<char16_t>(0xD800 + (cp >> 10));
        } else {
            unit = static_cast<char16_t>(cp);
        }
        return true;
    }

private:
    std::string_view s_;
    size_t pos_;
    char16_t pending_ = 0;
};

bool IsAscii(std::string_view s) {
    for (char c : s) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

}  // namespace

size_t Length(std::string_view utf8) {
    if (IsAscii(utf8)) return utf8.size();
    Backward it(utf8);
    size_t n = 0;
    char16_t u;
    while (it.Next(u)) ++n;
    return n;
}

std::u16string FromUtf8(std::string_view utf8) {
    std::u16string out;
    Backward it(utf8);
    char16_t u;
    while (it.Next(u)) out.push_back(u);
    return std::u16string(out.rbegin(), out.rend());
}

int ReversedCompare(std::string_view lhs, std::string_view rhs, size_t skip) {
    const size_t ln = Length(lhs);
    const size_t rn = Length(rhs);
    if (ln != rn) return ln < rn ? -1 : 1;
    Backward a(lhs), b(rhs);
    char16_t ua, ub;
    size_t index = 0;
    while (a.Next(ua) && b.Next(ub)) {
        if (index++ < skip) continue;
        if (ua != ub) return ua < ub ? -1 : 1;
    }
    // Malformed bytes all read as U+FFFD; different bytes are still different texts, so a
    // full comparison falls back to the bytes (never reached for well-formed UTF-8).
    if (skip == 0 && lhs != rhs) {
        if (lhs.size() != rhs.size()) return lhs.size() < rhs.size() ? -1 : 1;
        for (size_t i = lhs.size(); i-- > 0;) {
            const auto x = static_cast<unsigned char>(lhs[i]), y = static_cast<unsigned char>(rhs[i]);
            if (x != y) return x < y ? -1 : 1;
        }
    }
    return 0;
}

}  // namespace VantorEngine::Utf16

namespace {

using VantorEngine::TextArg;

// The process has no culture of its own, so the default comparison is the exact one.
bool Matches(std::string_view text, std::string_view candidate, bool prefix) {
    if (candidate.size() > text.size()) return false;
    return prefix ? text.substr(0, candidate.size()) == candidate
                  : text.substr(text.size() - candidate.size()) == candidate;
}

}  // namespace

bool StringExtension::StartsWithEx(TextArg text, TextArg candidate, CompareOptions) {
    if (text.IsNull() || candidate.IsNull()) return false;
    return Matches(text.view(), candidate.view(), true);
}

bool StringExtension::EndsWithEx(TextArg text, TextArg candidate, CompareOptions) {
    if (text.IsNull() || candidate.IsNull()) return false;
    return Matches(text.view(), candidate.view(), false);
}

int StringExtension::ReversedCompareToEx(TextArg lhs, TextArg rhs, int deltaIndex) {
    if (lhs.IsNull() && rhs.IsNull()) return 0;
    if (!lhs.IsNull() && !rhs.IsNull() && lhs.data() == rhs.data() && lhs.size() == rhs.size()) return 0;
    if (lhs.IsNull()) return -1;
    if (rhs.IsNull()) return 1;
    if (deltaIndex < 0) {
        const size_t ln = VantorEngine::Utf16::Length(lhs.view());
        if (ln == VantorEngine::Utf16::Length(rhs.view())) {
            throw Platform::IndexOutOfRangeException("Index was outside the bounds of the array.");
        }
        return ln < VantorEngine::Utf16::Length(rhs.view()) ? -1 : 1;
    }
    return VantorEngine::Utf16::ReversedCompare(lhs.view(), rhs.view(), static_cast<size_t>(deltaIndex));
}

int StringExtension::GetEditDistanceEx(TextArg s, TextArg t) {
    if (s.IsNull() == t.IsNull() && s.view() == t.view()) return 0;
    const std::u16string a = VantorEngine::Utf16::FromUtf8(s.view());
    const std::u16string b = VantorEngine::Utf16::FromUtf8(t.view());
    const int n = static_cast<int>(a.size());
    const int m = static_cast<int>(b.size());
    if (n == 0) return m;
    if (m == 0) return n;
    std::vector<int> previous(m + 1), current(m + 1);
    for (int j = 0; j <= m; ++j) previous[j] = j;
    for (int i = 0; i < n; ++i) {
        current[0] = i + 1;
        for (int j = 0; j < m; ++j) {
            const int cost = a[i] == b[j] ? 0 : 1;
            current[j + 1] = _Minimum(current[j] + 1, previous[j + 1] + 1, previous[j] + cost);
        }
        previous = current;
    }
    return current[m];
}

int StringExtension::_Minimum(int a, int b, int c) {
    int m = a < b ? a : b;
    return m < c ? m : c;
}
