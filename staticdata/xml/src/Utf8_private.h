#pragma once
// UTF-8 decoding for the XML text helpers.
#include <cstddef>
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

}  // namespace StaticData::XmlUtf8
