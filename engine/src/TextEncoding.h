#pragma once
// Decoding of whole texts: the encoding comes from a byte-order mark (UTF-8, UTF-16 or UTF-32,
// the mark skipped), UTF-8 without one; malformed input becomes U+FFFD.
#include <cstdint>
#include <span>
#include <string>

namespace VantorEngine::TextEncoding {

// Malformed sequences replaced by U+FFFD, one per maximal invalid subpart.
std::string SanitizeUtf8(std::span<const std::uint8_t> bytes);
// The bytes as text by their byte-order mark, without the mark.
std::string DecodeWithBom(std::span<const std::uint8_t> bytes);
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace VantorEngine::TextEncoding
