/*
 * Turns numbers and composite format strings into text. FormatArgs parses items such as "{0,8:F2}"
 * and hands each specifier to FormatArg::ToText, which picks the formatter for the argument's
 * kind. The formatters use ParseStandard to tell a letter with optional precision from a custom
 * pattern. Digits come from std::to_chars, which ignores the locale, and the helpers here do the
 * rounding, layout, grouping and sign. Most helpers work on the absolute value, and WithSign adds
 * the minus at the end.
 */
#include "platform/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/Exception.h"

namespace Platform {

namespace {

const char* kBadFormat = "Input string was not in a correct format.";
const char* kBadIndex =
    "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.";

// Decimal digits and exponent of the shortest text that reads back to v (v finite, > 0).
struct Digits {
    std::string digits;  // no leading zeros
    int exponent = 0;    // value = 0.d1d2d3... * 10^(exponent+1), i.e. d1 is at 10^exponent
};

// 1500 is written as "1.5e+03" and gives digits "15" with exponent 3. The type matters: a float
// must be passed as a float, since widened to double 0.1f would need many more digits to read
// back.
template <class T>
Digits ShortestDigits(T v) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string s(buf, res.ptr);
    Digits d;
    auto e = s.find('e');
    std::string mant = s.substr(0, e);
    d.exponent = std::stoi(s.substr(e + 1));
    for (char c : mant) {
        if (c >= '0' && c <= '9') d.digits += c;
    }
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// Exponent 5 with two digits and a plus sign gives "E+05"; -12 with three gives "E-012". Longer
// exponents are not cut.
std::string ExponentText(int exp, int minDigits, bool plusSign, char letter) {
    std::string out(1, letter);
    if (exp < 0) {
        out += '-';
        exp = -exp;
    } else if (plusSign) {
        out += '+';
    }
    std::string num = std::to_string(exp);
    if (static_cast<int>(num.size()) < minDigits) num.insert(0, minDigits - num.size(), '0');
    return out + num;
}

// The general layout of significant digits: exponent form when the decimal exponent is at least
// `precision` or below -4, fixed form otherwise; no sign.
std::string GeneralLayout(const Digits& d, int precision) {
    std::string out;
    if (d.exponent >= precision || d.exponent < -4) {
        // Digits "15" with exponent 20 give "1.5E+20".
        out = d.digits.substr(0, 1);
        if (d.digits.size() > 1) out += "." + d.digits.substr(1);
        out += ExponentText(d.exponent, 2, true, 'E');
    } else if (d.exponent < 0) {
        // Digits "25" with exponent -3 take two zeros after the point and give "0.0025".
        out = "0." + std::string(-d.exponent - 1, '0') + d.digits;
    } else {
        // The integer part needs exponent + 1 digits: "12345" with exponent 2 splits into
        // "123.45", and "15" with exponent 3 is padded to "1500".
        std::string intPart = d.digits.substr(0, std::min<size_t>(d.digits.size(), d.exponent + 1));
        if (static_cast<int>(intPart.size()) < d.exponent + 1) intPart.append(d.exponent + 1 - intPart.size(), '0');
        out = intPart;
        if (static_cast<int>(d.digits.size()) > d.exponent + 1) out += "." + d.digits.substr(d.exponent + 1);
    }
    return out;
}

// The shortest round-trip text in the general layout.
template <class T>
std::string ShortestText(T v, int precision) {
    // These cases are settled first because ShortestDigits needs a finite value above zero.
    // Negative zero keeps its sign here, unlike in the formats that go through WithSign.
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    if (v == 0) return std::signbit(v) ? "-0" : "0";
    std::string sign = v < 0 ? "-" : "";
    return sign + GeneralLayout(ShortestDigits(std::fabs(v)), precision);
}

// Fixed notation of |v| with `decimals` digits after the point, ties rounded away from zero.
std::string FixedAbs(double v, int decimals) {
    v = std::fabs(v);
    char buf[512];
    // Extra digits show whether the cut falls on an exact tie.
    int extra = 25;
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals + extra);
    if (res.ec != std::errc()) {
        res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
        return std::string(buf, res.ptr);
    }
    std::string s(buf, res.ptr);
    auto dot = s.find('.');
    std::string intPart = s.substr(0, dot);
    std::string frac = s.substr(dot + 1);
    // Integer and fraction digits are joined without the point so that a carry can cross it.
    std::string keep = intPart + frac.substr(0, decimals);
    // 0.125 to two decimals keeps "012", sees a 5 next and becomes "0.13". The extra digits
    // guarantee that there is a digit at this position.
    bool roundUp = frac[decimals] >= '5';
    if (roundUp) {
        // The carry runs left through nines. 9.99 to one decimal keeps "099" without its zero,
        // that is "99", which turns to "00" and then "100", read as "10.0".
        int i = static_cast<int>(keep.size()) - 1;
        for (; i >= 0; --i) {
            if (keep[i] == '9') {
                keep[i] = '0';
            } else {
                ++keep[i];
                break;
            }
        }
        if (i < 0) keep.insert(0, "1");
    }
    // Counted from the right, because a carry may have made the integer part one digit longer.
    size_t intLen = keep.size() - decimals;
    std::string out = keep.substr(0, intLen);
    if (decimals > 0) out += "." + keep.substr(intLen);
    return out;
}

// Expects bare digits without sign or point. A comma goes in wherever the number of digits left is
// a multiple of three: "1234567" becomes "1,234,567".
std::string Group(const std::string& intDigits) {
    std::string out;
    int n = static_cast<int>(intDigits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += intDigits[i];
    }
    return out;
}

bool IsZeroText(const std::string& s) {
    for (char c : s) {
        if (c >= '1' && c <= '9') return false;
    }
    return true;
}

// A negative value that rounds to zero loses its sign: -0.001 to two decimals reads "0.00".
std::string WithSign(bool negative, const std::string& body) {
    return (negative && !IsZeroText(body)) ? "-" + body : body;
}

// Parses a standard format "L" or "Lnn"; false for a custom pattern.
bool ParseStandard(std::string_view format, char& letter, int& precision) {
    if (format.empty() || !std::isalpha(static_cast<unsigned char>(format[0]))) return false;
    // -1 tells the caller that no precision was given, so each format applies its own default: "F"
    // leaves -1, "F3" gives 3.
    precision = -1;
    if (format.size() > 1) {
        // At most two precision digits are accepted; anything longer is handled as a custom
        // pattern.
        if (format.size() > 3) return false;
        int p = 0;
        for (size_t i = 1; i < format.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(format[i]))) return false;
            p = p * 10 + (format[i] - '0');
        }
        precision = p;
    }
    letter = format[0];
    return true;
}

std::string Scientific(double v, int decimals, char letter) {
    if (v == 0) {
        std::string m = "0";
        if (decimals > 0) m += "." + std::string(decimals, '0');
        return m + ExponentText(0, 3, true, letter);
    }
    char buf[512];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, decimals);
    std::string s(buf, res.ptr);
    auto e = s.find('e');
    // to_chars pads the exponent to two digits and this format wants at least three, so it is read
    // back and written again: 1234.5 with two decimals gives "1.23E+003".
    int exp = std::stoi(s.substr(e + 1));
    return WithSign(v < 0, s.substr(0, e) + ExponentText(exp, 3, true, letter));
}

// The significant digits and exponent of a to_chars scientific text.
Digits ScientificDigits(const char* begin, const char* end) {
    Digits d;
    const char* e = std::find(begin, end, 'e');
    const char* x = e + 1;
    // from_chars accepts a minus sign but not a plus.
    if (x < end && *x == '+') ++x;
    std::from_chars(x, end, d.exponent);
    for (const char* c = begin; c != e; ++c)
        if (*c >= '0' && *c <= '9') d.digits += *c;
    return d;
}

// |v| (finite, > 0) rounded to `precision` significant digits, ties away from zero. to_chars
// alone would round ties to even, so the cut is decided on three more digits, and only where
// those read 500 (a tie, or a hair either side of one) on the exact decimal expansion.
Digits RoundedDigits(double v, int precision, bool isSingle) {
    char buf[800];
    // One digit stands before the point, so precision + 2 decimals make precision + 3 significant
    // digits.
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, precision + 2);
    Digits d = ScientificDigits(buf, res.ptr);
    const std::string extra = d.digits.substr(static_cast<size_t>(precision), 3);
    // Both texts are three digits long, so comparing them as strings compares the numbers.
    bool up = extra > "500";
    if (extra == "500") {
        // A float has at most 112 significant decimal digits, a double at most 767.
        res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, isSingle ? 120 : 780);
        // The digits are replaced as a whole because the long expansion can start differently.
        // 0.15 to one digit first reads "1500", but the stored double is just below it and expands
        // to "1499...", so it rounds down to 0.1. An exact 2.5 still shows a 5 and rounds up to 3.
        d = ScientificDigits(buf, res.ptr);
        up = d.digits[static_cast<size_t>(precision)] >= '5';
    }
    d.digits.resize(static_cast<size_t>(precision));
    if (up) {
        // 99.6 to two digits carries through both nines: "99" becomes "00", then "10" with the
        // exponent raised from 1 to 2. After the zeros are trimmed, the general layout prints
        // "1E+02".
        int i = precision - 1;
        for (; i >= 0 && d.digits[i] == '9'; --i) d.digits[i] = '0';
        if (i < 0) {
            d.digits.insert(0, "1");
            d.digits.pop_back();
            ++d.exponent;
        } else {
            ++d.digits[i];
        }
    }
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

std::string General(double v, int precision, bool isSingle) {
    // A missing or zero precision means the shortest text that reads back to the same value;
    // isSingle picks float or double for that.
    if (precision <= 0) return isSingle ? FloatToText(static_cast<float>(v)) : DoubleToText(v);
    if (v == 0) return "0";
    return WithSign(v < 0, GeneralLayout(RoundedDigits(v, std::min(precision, 100), isSingle), precision));
}

// Custom patterns such as "0.00", "#,##0.#", "00", "0%": digit placeholders with literal text
// around them. Only the first section of a ";"-separated pattern is used.
std::string Custom(double v, std::string_view format) {
    std::string pattern(format.substr(0, format.find(';')));
    std::string prefix, suffix, numeric;
    size_t first = pattern.find_first_of("0#");
    size_t last = pattern.find_last_of("0#");
    // Without a digit placeholder the number does not appear and the section is returned as it
    // stands.
    if (first == std::string::npos) return pattern;
    prefix = pattern.substr(0, first);
    numeric = pattern.substr(first, last - first + 1);
    suffix = pattern.substr(last + 1);
    auto stripQuotes = [](std::string s) {
        std::string out;
        for (char c : s) {
            if (c != '\'' && c != '"') out += c;
        }
        return out;
    };
    prefix = stripQuotes(prefix);
    suffix = stripQuotes(suffix);
    // Scaled before rounding, so 0.256 with "0%" rounds 25.6 and gives "26%".
    if (prefix.find('%') != std::string::npos || suffix.find('%') != std::string::npos) v *= 100;
    size_t dot = numeric.find('.');
    std::string intPat = numeric.substr(0, dot);
    std::string fracPat = dot == std::string::npos ? "" : numeric.substr(dot + 1);
    // One comma among the integer placeholders turns on grouping by three for the whole integer
    // part, wherever it stands.
    bool grouping = intPat.find(',') != std::string::npos;
    int minInt = 0;
    for (char c : intPat) minInt += c == '0';
    int maxFrac = 0, minFrac = 0;
    for (char c : fracPat) {
        if (c == '0' || c == '#') ++maxFrac;
        // Takes the position of the last '0', not the count of zeros, so a '#' before it is
        // required too. "0.0#" needs one decimal and allows two: 2 gives "2.0" and 1.25 gives
        // "1.25".
        if (c == '0') minFrac = maxFrac;
    }
    std::string fixed = FixedAbs(v, maxFrac);
    auto fdot = fixed.find('.');
    std::string intDigits = fixed.substr(0, fdot);
    std::string frac = fdot == std::string::npos ? "" : fixed.substr(fdot + 1);
    while (static_cast<int>(frac.size()) > minFrac && frac.back() == '0') frac.pop_back();
    while (intDigits.size() > 1 && intDigits[0] == '0') intDigits.erase(0, 1);
    // With no '0' before the point a zero integer part vanishes, so 0.5 with "#.##" reads ".5". If
    // nothing is left at all, the body falls back to "0" below.
    if (intDigits == "0" && minInt == 0) intDigits.clear();
    if (static_cast<int>(intDigits.size()) < minInt) intDigits.insert(0, minInt - intDigits.size(), '0');
    std::string body = grouping ? Group(intDigits) : intDigits;
    if (!frac.empty()) body += "." + frac;
    if (body.empty()) body = "0";
    // The sign goes before the literal prefix: -5 with "x0" gives "-x5".
    return WithSign(v < 0, prefix + body + suffix);
}

}  // namespace

// The 7 here and the 15 below only set where exponent form begins; they do not round. 12345678 as
// a float has exponent 7 and prints "1.2345678E+07" with all its digits.
std::string FloatToText(float v) { return ShortestText(v, 7); }
std::string DoubleToText(double v) { return ShortestText(v, 15); }

std::string FormatNumber(double v, bool isSingle, std::string_view format) {
    // Answered before the format is looked at, since the helpers need finite values. A specifier
    // that would be rejected for a finite number therefore raises no error here.
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char letter;
    int precision;
    if (!ParseStandard(format, letter, precision)) {
        if (format.empty()) return isSingle ? FloatToText(static_cast<float>(v)) : DoubleToText(v);
        return Custom(v, format);
    }
    switch (letter) {
        case 'F':
        case 'f':
            return WithSign(v < 0, FixedAbs(v, precision < 0 ? 2 : precision));
        case 'N':
        case 'n': {
            std::string f = FixedAbs(v, precision < 0 ? 2 : precision);
            auto dot = f.find('.');
            // Only the digits before the point are grouped; the point and fraction are appended
            // unchanged. 1234.5 with "N1" gives "1,234.5".
            std::string body = Group(f.substr(0, dot)) + (dot == std::string::npos ? "" : f.substr(dot));
            return WithSign(v < 0, body);
        }
        case 'E':
        case 'e':
            return Scientific(v, precision < 0 ? 6 : precision, letter);
        case 'G':
        case 'g':
        case 'R':
        case 'r':
            // R passes zero, which selects the shortest round-trip text whatever digits follow the
            // letter.
            return General(v, letter == 'R' || letter == 'r' ? 0 : precision, isSingle);
        case 'P':
        case 'p': {
            // Scaled before rounding: 0.256 with "P1" gives "25.6 %".
            std::string f = FixedAbs(v * 100, precision < 0 ? 2 : precision);
            auto dot = f.find('.');
            std::string body = Group(f.substr(0, dot)) + (dot == std::string::npos ? "" : f.substr(dot));
            return WithSign(v < 0, body) + " %";
        }
        default:
            // Letters meant for integers, D and X, also end here when the argument is a float or
            // double.
            throw FormatException("Format specifier was invalid.");
    }
}

std::string FormatUnsigned(unsigned long long v, std::string_view format) {
    char letter;
    int precision;
    if (!ParseStandard(format, letter, precision)) {
        if (format.empty()) return std::to_string(v);
        return Custom(static_cast<double>(v), format);
    }
    switch (letter) {
        case 'D':
        case 'd':
        case 'G':
        case 'g':
        case 'R':
        case 'r': {
            std::string s = std::to_string(v);
            // The precision is a minimum number of digits here: 42 with "D5" gives "00042", and
            // longer numbers stay whole.
            if (precision > static_cast<int>(s.size())) s.insert(0, precision - s.size(), '0');
            return s;
        }
        case 'X':
        case 'x': {
            char buf[32];
            auto res = std::to_chars(buf, buf + sizeof buf, v, 16);
            std::string s(buf, res.ptr);
            // to_chars writes hexadecimal in lower case, so only 'X' needs converting: 255 with
            // "X4" gives "00FF".
            if (letter == 'X') {
                for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            }
            if (precision > static_cast<int>(s.size())) s.insert(0, precision - s.size(), '0');
            return s;
        }
        default:
            return FormatNumber(static_cast<double>(v), false, format);
    }
}

std::string FormatInteger(long long v, std::string_view format, int bytes) {
    char letter;
    int precision;
    if (ParseStandard(format, letter, precision)) {
        if (letter == 'X' || letter == 'x') {
            unsigned long long bits = static_cast<unsigned long long>(v);
            // A negative value is sign-extended to 64 bits, so it is cut to its own width: -1 held
            // in one byte prints "FF", not sixteen digits. Eight bytes are left out because
            // shifting by 64 is undefined.
            if (bytes < 8) bits &= (1ULL << (bytes * 8)) - 1;
            return FormatUnsigned(bits, format);
        }
        if (letter == 'D' || letter == 'd' || letter == 'G' || letter == 'g' || letter == 'R' || letter == 'r') {
            // Negating as unsigned also works for the smallest long long, whose magnitude does not
            // fit the signed type. The sign is added after padding, so -42 with "D5" gives
            // "-00042".
            std::string digits = FormatUnsigned(v < 0 ? 0ULL - static_cast<unsigned long long>(v)
                                                      : static_cast<unsigned long long>(v),
                                                format);
            return v < 0 ? "-" + digits : digits;
        }
    } else if (format.empty()) {
        return std::to_string(v);
    }
    return FormatNumber(static_cast<double>(v), false, format);
}

std::string FormatArg::ToText(std::string_view format) const {
    switch (kind_) {
        case Kind::Null:
            // Null becomes empty text, which FormatArgs still pads to the item's width.
            return {};
        case Kind::Bool:
            return BoolToText(i_ != 0);
        case Kind::Int:
            return FormatInteger(i_, format, bytes_);
        case Kind::UInt:
            return FormatUnsigned(u_, format);
        case Kind::Float:
            return FormatNumber(d_, true, format);
        case Kind::Double:
            return FormatNumber(d_, false, format);
        case Kind::Text:
        case Kind::Custom:
            // The specifier has no effect on text, nor on Bool above.
            return text_;
    }
    return {};
}

std::string FormatArgs(std::string_view format, const std::vector<FormatArg>& args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    size_t i = 0, n = format.size();
    while (i < n) {
        char c = format[i];
        if (c == '}') {
            // A doubled brace stands for one literal brace; a closing brace on its own is an
            // error.
            if (i + 1 < n && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            throw FormatException(kBadFormat);
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < n && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        ++i;
        // index
        if (i >= n || !std::isdigit(static_cast<unsigned char>(format[i]))) throw FormatException(kBadFormat);
        long index = 0;
        while (i < n && std::isdigit(static_cast<unsigned char>(format[i]))) {
            index = index * 10 + (format[i] - '0');
            // Checked after each digit, so a long run of digits cannot overflow the number. The
            // width below has the same limit, which also bounds the padding.
            if (index > 1000000) throw FormatException(kBadFormat);
            ++i;
        }
        while (i < n && format[i] == ' ') ++i;
        // alignment
        long width = 0;
        bool left = false;
        if (i < n && format[i] == ',') {
            ++i;
            while (i < n && format[i] == ' ') ++i;
            if (i < n && format[i] == '-') {
                left = true;
                ++i;
            }
            if (i >= n || !std::isdigit(static_cast<unsigned char>(format[i]))) throw FormatException(kBadFormat);
            while (i < n && std::isdigit(static_cast<unsigned char>(format[i]))) {
                width = width * 10 + (format[i] - '0');
                if (width > 1000000) throw FormatException(kBadFormat);
                ++i;
            }
            while (i < n && format[i] == ' ') ++i;
        }
        // format string
        std::string spec;
        if (i < n && format[i] == ':') {
            ++i;
            while (i < n && format[i] != '}') {
                // The specifier runs to the next closing brace, so it cannot contain braces
                // itself.
                if (format[i] == '{') throw FormatException(kBadFormat);
                spec += format[i++];
            }
        }
        if (i >= n || format[i] != '}') throw FormatException(kBadFormat);
        ++i;
        // Checked after the whole item has been parsed, so a malformed item reports the format
        // error even if its index is out of range. Arguments that no item refers to are ignored.
        if (index >= static_cast<long>(args.size())) throw FormatException(kBadIndex);
        std::string text = args[index].ToText(spec);
        // "{0,5}" pads "ab" on the left and "{0,-5}" on the right. Text at or over the width is
        // never cut, and the width counts bytes, not characters.
        if (static_cast<long>(text.size()) < width) {
            std::string pad(width - text.size(), ' ');
            text = left ? text + pad : pad + text;
        }
        out += text;
    }
    return out;
}

}  // namespace Platform
