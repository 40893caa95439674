#pragma once
// UTF-8 decoding for the XML text helpers.
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace StaticData::XmlUtf8 {

// Decodes the code point at `i` and moves past it. Overlong forms, values above U+10FFFF and
// broken sequences fail; code points U+D800 to U+DFFF (a lone UTF-16 unit written in its
// three-byte form) are decoded and left to the caller to judge.
inline bool Decode(std::string_view s, size_t& i, char32_t& cp) {
    if (i >= s.size()) return false;
    const auto b0 = static_cast<unsigned char>(s[i]);
    size_t n;
    char32_t min;
    if (b0 < 0x80) {
        cp = b0;
        ++i;
        return true;
    } else if ((b0 & 0xE0) == 0xC0) {
        n = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        n = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        n = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return false;
    }
    if (s.size() - i < n) return false;
    for (size_t k = 1; k < n; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF) return false;
    i += n;
    return true;
}

// Appends the code point's UTF-8 form (a surrogate as its three-byte form).
inline void Append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// The Char production of XML 1.0: what a document can hold, also as a character reference.
inline bool IsXmlChar(char32_t c) {
    if (c < 0x20) return c == 0x09 || c == 0x0A || c == 0x0D;
    if (c < 0xD800) return true;
    if (c < 0xE000) return false;
    return c != 0xFFFE && c != 0xFFFF && c <= 0x10FFFF;
}

// "U+0001", "U+1F600".
inline std::string CodePointName(char32_t c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
    return buf;
}

// The first thing in UTF-8 text that a document cannot hold: bytes that are no UTF-8
// (`cp` unset) or a code point outside XML's characters.
struct Unholdable {
    bool found = false;
    bool badBytes = false;
    char32_t cp = 0;
};
inline Unholdable FindUnholdable(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b >= 0x20 && b < 0x80) {
            ++i;
            continue;
        }
        char32_t cp;
        if (!Decode(s, i, cp)) return {true, true, 0};
        if (!IsXmlChar(cp)) return {true, false, cp};
    }
    return {};
}

}  // namespace StaticData::XmlUtf8
