/*
 * Turns bytes into lower-case hexadecimal MD5 text, in full or cut to a short prefix. The public
 * overloads all end in one helper, which uses a single OpenSSL context for the whole process. A
 * mutex around that context makes concurrent calls take turns.
 */
#include "engine/Md5Utilities.h"

#include <openssl/evp.h>

#include <mutex>

#include "platform/Exception.h"

namespace VantorEngine {

namespace {

constexpr char MD5_CHARS[] = "0123456789abcdef";

struct Hasher {
    std::mutex lock;
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
};

Hasher& SharedHasher() {
    static Hasher* hasher = new Hasher();
    return *hasher;
}

std::string _GetMD5Hash(const std::uint8_t* data, size_t size) {
    Hasher& h = SharedHasher();
    std::lock_guard<std::mutex> guard(h.lock);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // The context is tested before its first use, as its creation may have failed. Init starts a
    // fresh digest each time, so nothing from an earlier call carries over.
    if (!h.ctx || EVP_DigestInit_ex(h.ctx, EVP_md5(), nullptr) != 1 || EVP_DigestUpdate(h.ctx, data, size) != 1 ||
        EVP_DigestFinal_ex(h.ctx, digest, &length) != 1) {
        throw Platform::InvalidOperationException("MD5 digest failed");
    }
    return Md5Utilities::_BytesToHex(digest, 0, static_cast<int>(length));
}

}  // namespace

std::string Md5Utilities::_BytesToHex(const std::uint8_t* bytes, int m, int n) {
    std::string out;
    out.reserve(static_cast<size_t>(n) * 2);
    // m is the first index and n the number of bytes, not an end index. Bytes 0xA7 and 0x0F give
    // "a70f", high half first, so the 16 bytes of an MD5 give 32 characters.
    for (int i = m; i < m + n; ++i) {
        out += MD5_CHARS[bytes[i] >> 4];
        out += MD5_CHARS[bytes[i] & 0x0F];
    }
    return out;
}

std::string Md5Utilities::GetDigest(std::span<const std::uint8_t> bytes) {
    // Empty input gives an empty string, not the MD5 of zero bytes, and the short forms pass that
    // on.
    if (bytes.empty()) return {};
    return _GetMD5Hash(bytes.data(), bytes.size());
}

std::string Md5Utilities::GetDigest(std::string_view bytes) {
    return GetDigest(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::string Md5Utilities::GetShortDigest(std::span<const std::uint8_t> bytes) {
    std::string digest = GetDigest(bytes);
    return digest.empty() ? digest : digest.substr(0, ShortDigestLength);
}

std::string Md5Utilities::GetShortDigest(std::string_view bytes) {
    return GetShortDigest(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace VantorEngine
