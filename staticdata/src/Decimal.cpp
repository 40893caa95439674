#include <algorithm>
#include <cstdint>
#include <string>

#include "staticdata/ValueTypes.h"

namespace StaticData {
namespace {

// The 96-bit magnitude as three little-endian 32-bit limbs.
struct U96 {
    uint32_t w[3] = {0, 0, 0};
    bool IsZero() const { return w[0] == 0 && w[1] == 0 && w[2] == 0; }
};

// Divides in place and returns the remainder.
uint32_t DivSmall(U96& v, uint32_t divisor) {
    uint64_t rem = 0;
    for (int i = 2; i >= 0; --i) {
        uint64_t cur = (rem << 32) | v.w[i];
        v.w[i] = static_cast<uint32_t>(cur / divisor);
        rem = cur % divisor;
    }
    return static_cast<uint32_t>(rem);
}

// v = v * mul + add; false when the result needs more than 96 bits (v is then unchanged).
bool MulAdd(U96& v, uint32_t mul, uint32_t add) {
    U96 r;
    uint64_t carry = add;
    for (int i = 0; i < 3; ++i) {
        uint64_t cur = static_cast<uint64_t>(v.w[i]) * mul + carry;
        r.w[i] = static_cast<uint32_t>(cur);
        carry = cur >> 32;
    }
    if (carry != 0) return false;
    v = r;
    return true;
}

}  // namespace

std::string Decimal::ToString() const {
    U96 v;
    v.w[0] = lo;
    v.w[1] = mid;
    v.w[2] = hi;
    const bool zero = v.IsZero();
    std::string digits;
    while (!v.IsZero()) digits.push_back(static_cast<char>('0' + DivSmall(v, 10)));
    const size_t scale = static_cast<size_t>(std::min(Scale(), MaxScale));
    while (digits.size() < scale + 1) digits.push_back('0');
    std::reverse(digits.begin(), digits.end());
    std::string out;
    if (IsNegative() && !zero) out.push_back('-');
    out.append(digits, 0, digits.size() - scale);
    if (scale > 0) {
        out.push_back('.');
        out.append(digits, digits.size() - scale, scale);
    }
    return out;
}

bool Decimal::TryParse(std::string_view text, Decimal& out) {
    size_t i = 0;
    bool negative = false;
    bool signSeen = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        signSeen = true;
        ++i;
    }
    U96 value;
    int scale = 0;
    bool anyDigit = false;
    bool point = false;
    bool dropping = false;  // fractional digits beyond what fits are only rounded
    bool roundUp = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            anyDigit = true;
            const uint32_t d = static_cast<uint32_t>(c - '0');
            if (dropping) continue;
            if (!point) {
                if (!MulAdd(value, 10, d)) return false;
            } else if (scale < MaxScale && MulAdd(value, 10, d)) {
                ++scale;
            } else {
                dropping = true;
                roundUp = d >= 5;
            }
        } else if (c == '.' && !point) {
            point = true;
        } else if (c == ',' && anyDigit && !point) {
            // group separator: skipped
        } else {
            break;
        }
    }
    if (!anyDigit) return false;
    if (i < text.size()) {
        // the one sign may also stand after the digits
        if (signSeen || i + 1 != text.size() || (text[i] != '-' && text[i] != '+')) return false;
        negative = text[i] == '-';
    }
    if (roundUp && !MulAdd(value, 1, 1)) {
        // The carry passes 2^96: one fractional digit fewer, rounded again. Without a fraction
        // to give up the value is out of range.
        if (scale == 0) return false;
        const uint32_t dropped = DivSmall(value, 10);
        --scale;
        if (dropped >= 5) MulAdd(value, 1, 1);  // far below 2^96 now
    }
    out.lo = value.w[0];
    out.mid = value.w[1];
    out.hi = value.w[2];
    out.flags = (static_cast<uint32_t>(scale) << 16) | (negative && !value.IsZero() ? SignBit : 0u);
    return true;
}

}  // namespace StaticData
