/*
 * Converts field values to the text an XML document holds and reads such text back. Format and
 * TryParse switch on a field's Kind, view the untyped slot as the matching C++ type and pass it to
 * the function for that type. The parsing functions ignore white space at the ends of the text; on
 * bad text they return false and leave a zero value in the output. AppendEscaped stands apart from
 * them: it takes finished text and makes it fit for element content or an attribute value.
 */
#include "staticdata/xml/XmlText.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <charconv>
#include <limits>
#include <cmath>
#include <vector>

#include "Utf8_private.h"
#include "platform/Format.h"

namespace StaticData::XmlText {
namespace {

// Characters beyond ASCII count too, such as U+00A0 and U+3000, while the zero-width U+200B lies
// just past the 0x2000 to 0x200A block and stays part of the text. TrimEnds repeats the ASCII
// ranges inline, so a change to them has to be made in both places.
bool IsSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Sign and magnitude of "[+-]digits" with nothing else; false for any other text or a
// magnitude beyond 64 bits.
bool ScanInteger(std::string_view t, bool& negative, uint64_t& magnitude) {
    size_t i = 0;
    negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    // Empty text or a lone sign ends here, before magnitude is set: a caller may read magnitude
    // after a true result only.
    if (i == t.size()) return false;
    magnitude = 0;
    if (t.size() - i <= 19) {
        // Nineteen digits or fewer cannot pass 64 bits: no check per digit.
        for (; i < t.size(); ++i) {
            if (!IsDigit(t[i])) return false;
            magnitude = magnitude * 10 + static_cast<uint64_t>(t[i] - '0');
        }
        return true;
    }
    for (; i < t.size(); ++i) {
        if (!IsDigit(t[i])) return false;
        const auto d = static_cast<uint64_t>(t[i] - '0');
        // Tests that magnitude * 10 + d fits before computing it. For 18446744073709551615 the
        // last step has magnitude 1844674407370955161 and d = 5; (UINT64_MAX - 5) / 10 is that
        // same number, so it passes. With d = 6 the quotient is one smaller and the text is
        // refused.
        if (magnitude > (UINT64_MAX - d) / 10) return false;
        magnitude = magnitude * 10 + d;
    }
    return true;
}

// Judges the shape alone, not the range, so that TryParseEnum treats a number too large for
// int32_t as a failed number instead of looking it up as a name.
bool MatchesIntegerGrammar(std::string_view t) {
    size_t i = (!t.empty() && (t[0] == '+' || t[0] == '-')) ? 1 : 0;
    if (i == t.size()) return false;
    return std::all_of(t.begin() + static_cast<ptrdiff_t>(i), t.end(), IsDigit);
}

// The floating-point grammar: [sign] digits with at most one '.', group separators after the
// first digit and before the '.', [e|E [sign] digits]. Gives the text from_chars reads and the
// decimal exponent of the leading digit (saturated), for telling overflow from underflow.
bool ScanFloat(std::string_view t, std::string& clean, long& leadExponent) {
    // Worked example: "1,234.5e2" gives clean "1234.5e2" and four integer digits, so leadExponent
    // is 3 + 2 = 5. "0.00012" has three zeros after the point before the 1, so it is -3 - 1 = -4.
    // A leading '+' is dropped because from_chars does not accept one.
    size_t i = 0;
    clean.clear();
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        if (t[i] == '-') clean.push_back('-');
        ++i;
    }
    bool anyDigit = false, point = false, nonZeroSeen = false;
    long intDigits = 0;      // integer digits from the first non-zero one
    long leadingZeros = 0;   // fractional zeros before the first non-zero digit
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (IsDigit(c)) {
            anyDigit = true;
            if (c != '0') nonZeroSeen = true;
            if (!point && nonZeroSeen) ++intDigits;
            if (point && !nonZeroSeen) ++leadingZeros;
            clean.push_back(c);
        } else if (c == ',' && anyDigit && !point) {
            // group separator: skipped wherever it stands
        } else if (c == '.' && !point) {
            point = true;
            clean.push_back('.');
        } else {
            break;
        }
    }
    if (!anyDigit) return false;
    long exponent = 0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        clean.push_back('e');
        bool negative = false;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
            negative = t[i] == '-';
            if (negative) clean.push_back('-');
            ++i;
        }
        // An 'e' must be followed by a digit, so "1e" and "1e-" are refused.
        if (i == t.size()) return false;
        for (; i < t.size(); ++i) {
            if (!IsDigit(t[i])) return false;
            clean.push_back(t[i]);
            // Stops growing once it has six digits, so a very long exponent cannot overflow the
            // long; the value is by then far outside the range of a double. clean still receives
            // the full digits.
            if (exponent < 100000) exponent = exponent * 10 + (t[i] - '0');
        }
        if (negative) exponent = -exponent;
    }
    if (i != t.size()) return false;
    leadExponent = (intDigits > 0 ? intDigits - 1 : -leadingZeros - 1) + exponent;
    return true;
}

// "[-]digits" with at most one '.' and at least one digit.
bool IsPlainDecimal(std::string_view t) {
    // A '+' or a group separator is refused here although ScanFloat takes both, since this text
    // goes to from_chars as it stands.
    size_t i = !t.empty() && t[0] == '-' ? 1 : 0;
    bool digit = false, point = false;
    for (; i < t.size(); ++i) {
        if (IsDigit(t[i])) digit = true;
        else if (t[i] == '.' && !point) point = true;
        else return false;
    }
    return digit;
}

// T has to be the exact integer type behind the slot: a wider one would write past the field.
template <class T>
bool ParseSlot(std::string_view text, void* slot) {
    return TryParseInteger(text, *static_cast<T*>(slot));
}

}  // namespace

// Gives a view into the caller's bytes, not a copy, so the buffer behind `text` has to outlive the
// result. Blank text gives an empty view.
std::string_view TrimEnds(std::string_view text) {
    size_t begin = 0;
    while (begin < text.size()) {
        const auto b = static_cast<unsigned char>(text[begin]);
        if (b < 0x80) {
            // ASCII, nearly every byte of a document: no decoding.
            if (b != 0x20 && (b < 0x09 || b > 0x0D)) break;
            ++begin;
            continue;
        }
        // Decoding moves a copy of the position. begin follows only when a whole white-space
        // character was read, so malformed bytes end the trimming and stay in the result.
        size_t next = begin;
        char32_t cp;
        if (!XmlUtf8::Decode(text, next, cp) || !IsSpace(cp)) break;
        begin = next;
    }
    size_t end = text.size();
    while (end > begin) {
        const auto b = static_cast<unsigned char>(text[end - 1]);
        if (b < 0x80) {
            if (b != 0x20 && (b < 0x09 || b > 0x0D)) break;
            --end;
            continue;
        }
        // Walks back over continuation bytes (10xxxxxx) to the byte that starts the character. For
        // a trailing U+00A0, bytes C2 A0, start moves from A0 to C2 and both bytes go together.
        size_t start = end - 1;
        while (start > begin && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
        size_t next = start;
        char32_t cp;
        // The decoded character has to finish exactly at end; otherwise the last bytes are not one
        // well-formed character and must not be cut.
        if (!XmlUtf8::Decode(text, next, cp) || next != end || !IsSpace(cp)) break;
        end = start;
    }
    return text.substr(begin, end - begin);
}

bool IsBlank(std::string_view text) { return Trim(text).empty(); }

std::string FormatFloat(float value) { return Platform::FormatNumber(value, true, "G7"); }
std::string FormatDouble(double value) { return Platform::FormatNumber(value, false, "G15"); }

namespace {

// A whole number of up to 15 digits, which a double holds exactly: read without a conversion
// call. False, and `value` untouched, for any other text.
bool TryParseWhole(std::string_view t, double& value) {
    // Sixteen is a sign plus 15 digits. The limit also keeps `whole` from overflowing, as the
    // digit count is checked after the loop.
    if (t.empty() || t.size() > 16) return false;
    const bool negative = t[0] == '-';
    size_t i = negative ? 1 : 0;
    uint64_t whole = 0;
    while (i < t.size() && IsDigit(t[i])) whole = whole * 10 + static_cast<uint64_t>(t[i++] - '0');
    const size_t digits = i - (negative ? 1 : 0);
    if (i != t.size() || digits == 0 || digits > 15) return false;
    // Negated after the conversion, so that "-0" gives -0.0; an integer has no negative zero to
    // pass on.
    value = negative ? -static_cast<double>(whole) : static_cast<double>(whole);
    return true;
}

// Any other trimmed text; kept apart so that the whole numbers do not pay for its frame.
[[gnu::noinline]] bool TryParseFraction(std::string_view t, double& value) {
    if (IsPlainDecimal(t)) {
        // Nearly every number written: the text is already what from_chars reads.
        double parsed = 0;
        const auto res = std::from_chars(t.data(), t.data() + t.size(), parsed, std::chars_format::general);
        // A failure here is not final: a plain number with 400 integer digits is out of range and
        // goes on to the longer path below, which decides between zero and refusal.
        if (res.ec == std::errc() && res.ptr == t.data() + t.size()) {
            value = parsed;
            return true;
        }
    }
    std::string clean;
    long leadExponent = 0;
    if (!ScanFloat(t, clean, leadExponent)) {
        // These three spellings are case-sensitive. They get here because ScanFloat refuses text
        // without a digit.
        if (t == "NaN") value = std::numeric_limits<double>::quiet_NaN();
        else if (t == "Infinity") value = std::numeric_limits<double>::infinity();
        else if (t == "-Infinity") value = -std::numeric_limits<double>::infinity();
        else return false;
        return true;
    }
    double parsed = 0;
    auto res = std::from_chars(clean.data(), clean.data() + clean.size(), parsed, std::chars_format::general);
    if (res.ptr != clean.data() + clean.size()) return false;
    // from_chars reports both directions with this one code, so the sign of leadExponent tells
    // them apart: "1e400" has 400 and is refused, "-1e-400" has -400 and becomes -0.0.
    if (res.ec == std::errc::result_out_of_range) {
        // Too small to hold rounds to zero; too large is malformed.
        if (leadExponent >= 0) return false;
        parsed = clean[0] == '-' ? -0.0 : 0.0;
    } else if (res.ec != std::errc()) {
        return false;
    }
    value = parsed;
    return true;
}

}  // namespace

bool TryParseDouble(std::string_view text, double& value) {
    // Neither helper writes on failure, so this is what leaves zero behind for bad text.
    value = 0;
    const std::string_view t = Trim(text);
    return TryParseWhole(t, value) || TryParseFraction(t, value);
}

bool TryParseFloat(std::string_view text, float& value) {
    value = 0;
    double d;
    if (TryParseWhole(Trim(text), d)) {
        // Under 10^15: far inside the float range.
        value = static_cast<float>(d);
        return true;
    }
    if (!TryParseDouble(text, d)) return false;
    // The finite test lets a written Infinity through to the plain cast at the end; a finite
    // number too large for a float must not reach that cast.
    if (std::isfinite(d) && std::fabs(d) > FLT_MAX) {
        // Below the midpoint to the next power of two it still rounds to the largest float.
        const double limit = static_cast<double>(FLT_MAX) + std::ldexp(1.0, 103);
        if (std::fabs(d) >= limit) return false;
        value = d < 0 ? -FLT_MAX : FLT_MAX;
        return true;
    }
    value = static_cast<float>(d);
    return true;
}

// Tries short unsigned digits first without trimming. A sign, white space, a tenth digit or a
// wrong character leads to the general path, which trims and scans into 64 bits before the range
// check for T.
template <class T>
    requires std::is_integral_v<T> && (!std::is_same_v<T, bool>)
bool TryParseInteger(std::string_view text, T& value) {
    value = 0;
    if (!text.empty() && text.size() <= 9) {
        // Up to nine bare digits, nearly every number written: read at once.
        uint32_t v = 0;
        size_t i = 0;
        for (; i < text.size() && IsDigit(text[i]); ++i) v = v * 10 + static_cast<uint32_t>(text[i] - '0');
        if (i == text.size()) {
            // Nine digits reach at most 999999999, which fits uint32_t, so v is exact here. "300"
            // for uint8_t is refused with value still 0.
            if (v > std::numeric_limits<T>::max()) return false;
            value = static_cast<T>(v);
            return true;
        }
    }
    bool negative;
    uint64_t magnitude;
    if (!ScanInteger(Trim(text), negative, magnitude)) return false;
    if (negative) {
        // "-0" is accepted for unsigned types as well; value already holds 0.
        if (magnitude == 0) return true;
        if constexpr (std::is_unsigned_v<T>) {
            return false;
        } else {
            // The negative side reaches one further than the positive: 128 for int8_t, where max
            // is 127.
            const auto limit = static_cast<uint64_t>(std::numeric_limits<T>::max()) + 1;
            if (magnitude > limit) return false;
            // Subtracts one before the negation and again after it, so that the lowest value is
            // reached without overflow. For int64_t and 2^63 this negates 2^63 - 1, which fits,
            // and then takes off the last one.
            value = static_cast<T>(-static_cast<int64_t>(magnitude - 1) - 1);
            return true;
        }
    }
    if (magnitude > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
    value = static_cast<T>(magnitude);
    return true;
}

// The template body is in this source file, so these instantiations provide it to other files. A
// further integer type used elsewhere needs its own line here.
template bool TryParseInteger<int8_t>(std::string_view, int8_t&);
template bool TryParseInteger<uint8_t>(std::string_view, uint8_t&);
template bool TryParseInteger<int16_t>(std::string_view, int16_t&);
template bool TryParseInteger<uint16_t>(std::string_view, uint16_t&);
template bool TryParseInteger<int32_t>(std::string_view, int32_t&);
template bool TryParseInteger<uint32_t>(std::string_view, uint32_t&);
template bool TryParseInteger<int64_t>(std::string_view, int64_t&);
template bool TryParseInteger<uint64_t>(std::string_view, uint64_t&);

std::string FormatBool(bool value) { return Platform::BoolToText(value); }

bool TryParseBool(std::string_view text, bool& value) {
    value = false;
    const std::string_view t = Trim(text);
    // Folds the letters A to Z of the text but not of `word`, so the words passed in have to be
    // lower case. "TRUE" and "True" both match.
    auto is = [&](std::string_view word) {
        return t.size() == word.size() && std::equal(t.begin(), t.end(), word.begin(), [](char a, char b) {
                   return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
               });
    };
    if (is("true")) {
        value = true;
        return true;
    }
    // "false" and bad text both leave value false; the return value is what tells them apart.
    return is("false");
}

std::string FormatChar(char16_t value) {
    std::string out;
    XmlUtf8::Append(out, value);
    return out;
}

bool TryParseChar(std::string_view text, char16_t& value) {
    value = 0;
    const std::string_view t = Trim(text);
    size_t i = 0;
    char32_t cp;
    // The slot is one UTF-16 unit: a second character is refused, and so is a single one above
    // U+FFFF, such as U+1F600.
    if (!XmlUtf8::Decode(t, i, cp) || i != t.size() || cp > 0xFFFF) return false;
    value = static_cast<char16_t>(cp);
    return true;
}

bool IsXmlChar(char16_t c) { return XmlUtf8::IsXmlChar(c); }

std::string FormatDecimal(const Decimal& value) { return value.ToString(); }

bool TryParseDecimal(std::string_view text, Decimal& value) {
    if (Decimal::TryParse(Trim(text), value)) return true;
    // Clears whatever the failed attempt may have left, to keep the rule that bad text yields
    // zero.
    value = Decimal{};
    return false;
}

// An exact name wins, then a list of flags, then the number. With A = 1, B = 2, C = 3 and D = 4,
// the value 7 has no name; D is taken first and leaves 3, C takes the rest, and the list is
// written in reverse of the taking as "C, D".
std::string FormatEnum(const EnumInfo& e, int32_t value) {
    if (const char* n = e.NameOf(value)) return n;
    if (e.writtenAsFlags) {
        std::vector<const EnumMember*> members;
        for (const auto& m : e.members) members.push_back(&m);
        // Highest first, compared unsigned, so that a negative "all bits" name comes first.
        std::stable_sort(members.begin(), members.end(), [](const EnumMember* a, const EnumMember* b) {
            return static_cast<uint32_t>(a->value) > static_cast<uint32_t>(b->value);
        });
        uint32_t rest = static_cast<uint32_t>(value);
        std::vector<const EnumMember*> taken;
        for (const EnumMember* m : members) {
            const auto bits = static_cast<uint32_t>(m->value);
            // A member of value 0 would match any rest, so it is passed over. Of two names for the
            // same bits the first in member order is taken, thanks to the stable sort, as the
            // second finds the bits gone.
            if (bits != 0 && (rest & bits) == bits) {
                taken.push_back(m);
                rest &= ~bits;
            }
        }
        // One bit that no member covers makes the whole value a number; a partial list would lose
        // that bit on reading.
        if (rest == 0 && !taken.empty()) {
            std::string out;
            for (auto it = taken.rbegin(); it != taken.rend(); ++it) {
                if (!out.empty()) out += ", ";
                out += (*it)->name;
            }
            return out;
        }
    }
    return FormatInteger(value);
}

bool TryParseEnum(const EnumInfo& e, std::string_view text, int32_t& value) {
    value = 0;
    const std::string_view t = Trim(text);
    // Numbers are taken without checking that a member has that value, which lets the numeric form
    // of FormatEnum be read back.
    if (!t.empty() && (IsDigit(t[0]) || t[0] == '-' || t[0] == '+') && MatchesIntegerGrammar(t))
        return TryParseInteger(t, value);
    int32_t combined = 0;
    size_t start = 0;
    while (true) {
        const size_t comma = t.find(',', start);
        const std::string_view part = Trim(t.substr(start, comma == std::string_view::npos ? t.npos : comma - start));
        int32_t v;
        // One unknown or empty part refuses the whole text, including a trailing comma as in "A,".
        // value is written after the last part, so it stays 0.
        if (part.empty() || !e.ValueOf(part, v)) return false;
        combined |= v;
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    value = combined;
    return true;
}

void AppendEscaped(std::string& out, std::string_view text, bool attribute) {
    // Bit 1: escaped in text; bit 2: escaped in an attribute.
    static constexpr auto kSpecial = [] {
        std::array<unsigned char, 256> t{};
        for (int c = 1; c < 32; ++c) t[c] = 3;
        // A raw CR would be read back as a line end.
        t['\t'] = t['\n'] = 2;
        t['\r'] = 3;
        t['&'] = t['<'] = 3;
        t['>'] = 1;
        t['"'] = 2;
        return t;
    }();
    // The table serves both places: the mask picks the bit that counts. '>' is escaped in element
    // text, where "]]>" is not allowed, while quotes, tabs and line feeds are escaped in
    // attributes, where a reader would end the value or turn them into spaces.
    const unsigned char mask = attribute ? 2 : 1;
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p != end) {
        const char* run = p;
        while (p != end && !(kSpecial[static_cast<unsigned char>(*p)] & mask)) ++p;
        // Plain characters are copied as one run, so text without special characters costs a
        // single append.
        out.append(run, static_cast<size_t>(p - run));
        if (p == end) break;
        const auto c = static_cast<unsigned char>(*p++);
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: {
                // Two digits are enough, since the characters left to this case are control
                // characters below 32: a CR gives "&#13;" and a tab "&#09;".
                const char ref[] = {'&', '#', static_cast<char>('0' + c / 10), static_cast<char>('0' + c % 10), ';'};
                out.append(ref, sizeof ref);
            }
        }
    }
}

// The slot must point to an object of the type that the kind names; nothing here can check it. A
// false result leaves `text` as it was.
bool Format(const FieldType& type, const void* slot, std::string& text) {
    switch (type.kind) {
        case Kind::Bool: text = FormatBool(*static_cast<const bool*>(slot)); return true;
        case Kind::Byte: text = FormatInteger(*static_cast<const uint8_t*>(slot)); return true;
        case Kind::SByte: text = FormatInteger(*static_cast<const int8_t*>(slot)); return true;
        case Kind::Int16: text = FormatInteger(*static_cast<const int16_t*>(slot)); return true;
        case Kind::UInt16: text = FormatInteger(*static_cast<const uint16_t*>(slot)); return true;
        case Kind::Int32: text = FormatInteger(*static_cast<const int32_t*>(slot)); return true;
        case Kind::UInt32: text = FormatInteger(*static_cast<const uint32_t*>(slot)); return true;
        case Kind::Int64: text = FormatInteger(*static_cast<const int64_t*>(slot)); return true;
        case Kind::UInt64: text = FormatInteger(*static_cast<const uint64_t*>(slot)); return true;
        case Kind::Float: text = FormatFloat(*static_cast<const float*>(slot)); return true;
        case Kind::Double: text = FormatDouble(*static_cast<const double*>(slot)); return true;
        case Kind::Char: text = FormatChar(*static_cast<const char16_t*>(slot)); return true;
        case Kind::Decimal: text = FormatDecimal(*static_cast<const Decimal*>(slot)); return true;
        case Kind::String: {
            const auto& s = *static_cast<const NullableString*>(slot);
            // A null string has no text form, and false lets the caller tell it from an empty one.
            if (s.IsNull()) return false;
            text = s.str();
            return true;
        }
        case Kind::Enum: text = FormatEnum(*type.enumInfo, LoadEnum(slot)); return true;
        default: return false;
    }
}

// Counterpart of Format, with the same demand on the slot. For a kind without a case the slot is
// not touched.
bool TryParse(const FieldType& type, std::string_view text, void* slot) {
    switch (type.kind) {
        case Kind::Bool: return TryParseBool(text, *static_cast<bool*>(slot));
        case Kind::Byte: return ParseSlot<uint8_t>(text, slot);
        case Kind::SByte: return ParseSlot<int8_t>(text, slot);
        case Kind::Int16: return ParseSlot<int16_t>(text, slot);
        case Kind::UInt16: return ParseSlot<uint16_t>(text, slot);
        case Kind::Int32: return ParseSlot<int32_t>(text, slot);
        case Kind::UInt32: return ParseSlot<uint32_t>(text, slot);
        case Kind::Int64: return ParseSlot<int64_t>(text, slot);
        case Kind::UInt64: return ParseSlot<uint64_t>(text, slot);
        case Kind::Float: return TryParseFloat(text, *static_cast<float*>(slot));
        case Kind::Double: return TryParseDouble(text, *static_cast<double*>(slot));
        case Kind::Char: return TryParseChar(text, *static_cast<char16_t*>(slot));
        case Kind::Decimal: return TryParseDecimal(text, *static_cast<Decimal*>(slot));
        case Kind::String:
            *static_cast<NullableString*>(slot) = NullableString(std::string(Trim(text)));
            return true;
        case Kind::Enum: {
            int32_t v;
            const bool ok = TryParseEnum(*type.enumInfo, text, v);
            // Stored even when parsing failed: v is then 0, so a bad enum resets its slot like the
            // other kinds do.
            StoreEnum(slot, v);
            return ok;
        }
        default: return false;
    }
}

}  // namespace StaticData::XmlText
