#include "TextEncoding.h"

namespace VantorEngine::TextEncoding {

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string SanitizeUtf8(std::span<const std::uint8_t> b) {
    std::string out;
    out.reserve(b.size());
    size_t i = 0;
    const size_t n = b.size();
    while (i < n) {
        const std::uint8_t c = b[i];
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        size_t need;
        std::uint8_t lo = 0x80, hi = 0xBF;  // allowed range of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            need = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            need = 2;
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            need = 3;
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        } else {
            AppendUtf8(out, 0xFFFD);
            ++i;
            continue;
        }
        size_t k = 1;
        bool ok = true;
        for (; k <= need; ++k) {
            if (i + k >= n) {
                ok = false;
                break;
            }
            const std::uint8_t cc = b[i + k];
            const std::uint8_t l = k == 1 ? lo : 0x80, h = k == 1 ? hi : 0xBF;
            if (cc < l || cc > h) {
                ok = false;
                break;
            }
        }
        if (ok) {
            out.append(reinterpret_cast<const char*>(b.data() + i), need + 1);
            i += need + 1;
        } else {
            AppendUtf8(out, 0xFFFD);
            i += k;  // the lead byte and the continuation bytes that were valid so far
        }
    }
    return out;
}

namespace {

std::string DecodeUtf16(std::span<const std::uint8_t> b, bool bigEndian) {
    std::string out;
    size_t i = 0;
    auto unit = [&](size_t at) -> char16_t {
        return bigEndian ? static_cast<char16_t>((b[at] << 8) | b[at + 1]) : static_cast<char16_t>(b[at] | (b[at + 1] << 8));
    };
    while (i + 1 < b.size()) {
        char16_t u = unit(i);
        i += 2;
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < b.size()) {
            char16_t v = unit(i);
            if (v >= 0xDC00 && v <= 0xDFFF) {
                i += 2;
                AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00));
                continue;
            }
        }
        AppendUtf8(out, u);
    }
    if (i < b.size()) AppendUtf8(out, 0xFFFD);
    return out;
}

std::string DecodeUtf32(std::span<const std::uint8_t> b, bool bigEndian) {
    std::string out;
    size_t i = 0;
    for (; i + 3 < b.size(); i += 4) {
        char32_t cp = bigEndian ? (char32_t(b[i]) << 24) | (b[i + 1] << 16) | (b[i + 2] << 8) | b[i + 3]
                                : (char32_t(b[i + 3]) << 24) | (b[i + 2] << 16) | (b[i + 1] << 8) | b[i];
        AppendUtf8(out, cp);
    }
    if (i < b.size()) AppendUtf8(out, 0xFFFD);
    return out;
}

}  // namespace

std::string DecodeWithBom(std::span<const std::uint8_t> b) {
    if (b.size() >= 4 && b[0] == 0xFF && b[1] == 0xFE && b[2] == 0 && b[3] == 0) return DecodeUtf32(b.subspan(4), false);
    if (b.size() >= 4 && b[0] == 0 && b[1] == 0 && b[2] == 0xFE && b[3] == 0xFF) return DecodeUtf32(b.subspan(4), true);
    if (b.size() >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) return SanitizeUtf8(b.subspan(3));
    if (b.size() >= 2 && b[0] == 0xFF && b[1] == 0xFE) return DecodeUtf16(b.subspan(2), false);
    if (b.size() >= 2 && b[0] == 0xFE && b[1] == 0xFF) return DecodeUtf16(b.subspan(2), true);
    return SanitizeUtf8(b);
}

}  // namespace VantorEngine::TextEncoding
