#pragma once
// The text form of every scalar field kind in the static-data XML, written and read with the
// invariant number symbols whatever the process locale. Parsers trim the text first; on failure
// they leave the kind's failure value (0, false, the character 0, the enumeration value 0).
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "staticdata/TypeInfo.h"

namespace StaticData::XmlText {

// Trim past its common case.
std::string_view TrimEnds(std::string_view text);
// Unicode white space removed at both ends of UTF-8 text.
inline std::string_view Trim(std::string_view text) {
    // Text that starts and ends with a visible ASCII character, nearly all of it, is called
    // for every value read: no call, no decoding.
    if (!text.empty()) {
        const auto first = static_cast<unsigned char>(text.front()), last = static_cast<unsigned char>(text.back());
        if (first > 0x20 && first < 0x80 && last > 0x20 && last < 0x80) return text;
    }
    return TrimEnds(text);
}
// True when the text holds nothing but Unicode white space.
bool IsBlank(std::string_view text);

// The general number form: 7 significant digits for float, 15 for double.
std::string FormatFloat(float value);
std::string FormatDouble(double value);
bool TryParseFloat(std::string_view text, float& value);
bool TryParseDouble(std::string_view text, double& value);

// Integers of every width: an optional sign and digits, within the kind's range ("-0" is 0
// for the unsigned kinds too).
template <class T>
    requires std::is_integral_v<T> && (!std::is_same_v<T, bool>)
std::string FormatInteger(T value) {
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}
template <class T>
    requires std::is_integral_v<T> && (!std::is_same_v<T, bool>)
bool TryParseInteger(std::string_view text, T& value);

// "True"/"False"; reads either word in any letter case.
std::string FormatBool(bool value);
bool TryParseBool(std::string_view text, bool& value);

// One UTF-16 code unit as UTF-8 (a lone surrogate as its three-byte form, so it survives a tree).
std::string FormatChar(char16_t value);
bool TryParseChar(std::string_view text, char16_t& value);
// False for the units an XML 1.0 document cannot hold.
bool IsXmlChar(char16_t value);

std::string FormatDecimal(const Decimal& value);
bool TryParseDecimal(std::string_view text, Decimal& value);

// The value's name; a flags enumeration writes other values as a name combination ("Player,
// Monster"); anything else is the number.
std::string FormatEnum(const EnumInfo& info, int32_t value);
// A 32-bit number, or one or more comma-separated names.
bool TryParseEnum(const EnumInfo& info, std::string_view text, int32_t& value);

// The field kinds above, over a field slot. Format gives false for a kind that has no scalar
// text (value kinds, records, arrays) and for an absent string. TryParse writes the parsed
// value or the failure value into the slot; a string slot takes the trimmed text.
bool Format(const FieldType& type, const void* slot, std::string& text);
bool TryParse(const FieldType& type, std::string_view text, void* slot);

// Appends text escaped as SaveXmlDocument saves a text node's value (or, with `attribute`, an
// attribute's), so a document written straight to text reads as the saved tree does: markup
// characters, controls and CR (which the parser would read as a line end) as references.
void AppendEscaped(std::string& out, std::string_view text, bool attribute);

extern template bool TryParseInteger<int8_t>(std::string_view, int8_t&);
extern template bool TryParseInteger<uint8_t>(std::string_view, uint8_t&);
extern template bool TryParseInteger<int16_t>(std::string_view, int16_t&);
extern template bool TryParseInteger<uint16_t>(std::string_view, uint16_t&);
extern template bool TryParseInteger<int32_t>(std::string_view, int32_t&);
extern template bool TryParseInteger<uint32_t>(std::string_view, uint32_t&);
extern template bool TryParseInteger<int64_t>(std::string_view, int64_t&);
extern template bool TryParseInteger<uint64_t>(std::string_view, uint64_t&);

}  // namespace StaticData::XmlText
