#pragma once
// MD5 digests (RFC 1321) as lower-case hex, and the four-character short digest that downloaded
// file names carry. Every computation runs under one lock.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace VantorEngine {

class Md5Utilities {
public:
    static constexpr int ShortDigestLength = 4;

    // 32 hex characters; the empty text for empty input (not the digest of no bytes).
    static std::string GetDigest(std::span<const std::uint8_t> bytes);
    static std::string GetDigest(std::string_view bytes);
    // The first four characters of the digest; the empty text for empty input.
    static std::string GetShortDigest(std::span<const std::uint8_t> bytes);
    static std::string GetShortDigest(std::string_view bytes);

    // Hex of `n` bytes from index `m`.
    static std::string _BytesToHex(const std::uint8_t* bytes, int m, int n);
};

}  // namespace VantorEngine
