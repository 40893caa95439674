#include "network/codec/NetEncoderAES.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <cstring>

#include "engine/Console.h"
#include "platform/Exception.h"
#include "platform/Format.h"
#include "transport/TransportTexts.h"

namespace VantorEngine::Network {

namespace {

constexpr int kBlock = 16;

bool IsAscii(const std::string& s) {
    for (unsigned char c : s) {
        if (c > 0x7F) return false;
    }
    return true;
}

// The oldest queued OpenSSL error (or the given fallback), leaving the queue empty.
std::string CipherError(const char* fallback) {
    unsigned long code = ERR_get_error();
    std::string text = fallback;
    if (code != 0) {
        char buf[256];
        ERR_error_string_n(code, buf, sizeof buf);
        text = buf;
    }
    ERR_clear_error();
    return text;
}

bool RangeInside(size_t size, int offset, int length) {
    return offset >= 0 && length >= 0 && static_cast<int64_t>(offset) + length <= static_cast<int64_t>(size);
}

bool Overlaps(const uint8_t* a, size_t an, const uint8_t* b, size_t bn) {
    auto pa = reinterpret_cast<uintptr_t>(a);
    auto pb = reinterpret_cast<uintptr_t>(b);
    return pa < pb + bn && pb < pa + an;
}

// Back to the start vector for the next message. The direction stays as the constructor set
// it (-1): naming it again measurably slows every message.
bool Restart(EVP_CIPHER_CTX* ctx, const unsigned char* iv) {
    return EVP_CipherInit_ex(ctx, nullptr, nullptr, nullptr, iv, -1) == 1;
}

}  // namespace

void NetEncoderAES::CtxDeleter::operator()(evp_cipher_ctx_st* ctx) const { EVP_CIPHER_CTX_free(ctx); }

NetEncoderAES::NetEncoderAES(const std::string& key, const std::string& iv) {
    const EVP_CIPHER* cipher = nullptr;
    switch (key.size()) {
        case 16: cipher = EVP_aes_128_cbc(); break;
        case 24: cipher = EVP_aes_192_cbc(); break;
        case 32: cipher = EVP_aes_256_cbc(); break;
        default:
            throw Platform::ArgumentException(Platform::Format(
                "AES key must be 16, 24 or 32 bytes long, got {0} bytes", static_cast<int>(key.size())));
    }
    if (iv.size() != kBlock) {
        throw Platform::ArgumentException(Platform::Format(
            "AES initialisation vector must be 16 bytes long, got {0} bytes", static_cast<int>(iv.size())));
    }
    if (!IsAscii(key) || !IsAscii(iv)) {
        throw Platform::ArgumentException("AES key and initialisation vector must be ASCII text");
    }
    keySize_ = static_cast<int>(key.size()) * 8;
    std::memcpy(iv_, iv.data(), kBlock);
    encryptor_.reset(EVP_CIPHER_CTX_new());
    decryptor_.reset(EVP_CIPHER_CTX_new());
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    if (!encryptor_ || !decryptor_ || EVP_EncryptInit_ex(encryptor_.get(), cipher, nullptr, k, iv_) != 1 ||
        EVP_DecryptInit_ex(decryptor_.get(), cipher, nullptr, k, iv_) != 1) {
        throw Platform::InvalidOperationException("AES cipher set-up failed: " + CipherError("no cipher context"));
    }
}

NetEncoderAES::~NetEncoderAES() = default;

int NetEncoderAES::Encode(std::span<const uint8_t> input, int inputOffset, int inputLength,
                          std::span<uint8_t> output, int outputOffset) {
    if (!input.data() || inputLength < 1) return 0;
    if (!output.data() || outputOffset < 0) return -1;
    if (!RangeInside(input.size(), inputOffset, inputLength)) {
        Console::Log(Texts::EncodeFail, "the input range lies outside the input buffer");
        return -1;
    }
    // PKCS7 always pads, so the cipher text is one block longer than a whole-block input.
    const int64_t outLength = (static_cast<int64_t>(inputLength) / kBlock + 1) * kBlock;
    if (outputOffset + outLength > static_cast<int64_t>(output.size())) return -1;

    const uint8_t* in = input.data() + inputOffset;
    uint8_t* out = output.data() + outputOffset;
    const bool overlap = Overlaps(in, static_cast<size_t>(inputLength), out, static_cast<size_t>(outLength));
    if (overlap && scratch_.size() < static_cast<size_t>(outLength)) scratch_.resize(static_cast<size_t>(outLength));
    uint8_t* target = overlap ? scratch_.data() : out;

    EVP_CIPHER_CTX* ctx = encryptor_.get();
    int n1 = 0, n2 = 0;
    if (!Restart(ctx, iv_) ||
        EVP_EncryptUpdate(ctx, target, &n1, in, inputLength) != 1 || EVP_EncryptFinal_ex(ctx, target + n1, &n2) != 1) {
        Console::Log(Texts::EncodeFail, CipherError("the cipher failed"));
        return -1;
    }
    if (overlap) std::memmove(out, target, static_cast<size_t>(n1 + n2));
    return n1 + n2;
}

int NetEncoderAES::Decode(std::span<const uint8_t> input, int inputOffset, int inputLength,
                          std::span<uint8_t> output, int outputOffset) {
    if (!input.data() || inputLength < 1) return 0;
    if (!output.data() || outputOffset < 0) return -1;
    if (!RangeInside(input.size(), inputOffset, inputLength)) {
        Console::Log(Texts::DecodeFail, "the input range lies outside the input buffer");
        return -1;
    }
    // The plain text is never longer than the cipher text, so when the output has room for
    // that much (and lies apart from the input) it is decrypted straight into place. Otherwise
    // its length is only known after the padding check, and it is built aside first.
    const uint8_t* in = input.data() + inputOffset;
    const size_t room = static_cast<size_t>(outputOffset) < output.size() ? output.size() - static_cast<size_t>(outputOffset) : 0;
    uint8_t* out = room ? output.data() + outputOffset : nullptr;
    const bool direct = room >= static_cast<size_t>(inputLength) &&
                        !Overlaps(in, static_cast<size_t>(inputLength), out, static_cast<size_t>(inputLength));
    if (!direct && scratch_.size() < static_cast<size_t>(inputLength) + kBlock)
        scratch_.resize(static_cast<size_t>(inputLength) + kBlock);
    uint8_t* target = direct ? out : scratch_.data();

    EVP_CIPHER_CTX* ctx = decryptor_.get();
    int n1 = 0, n2 = 0;
    if (!Restart(ctx, iv_) ||
        EVP_DecryptUpdate(ctx, target, &n1, in, inputLength) != 1 || EVP_DecryptFinal_ex(ctx, target + n1, &n2) != 1) {
        Console::Log(Texts::DecodeFail, CipherError("the cipher failed"));
        return -1;
    }
    const int length = n1 + n2;
    if (direct) return length;
    if (static_cast<int64_t>(outputOffset) + length > static_cast<int64_t>(output.size())) return -1;
    std::memmove(output.data() + outputOffset, scratch_.data(), static_cast<size_t>(length));
    return length;
}

}  // namespace VantorEngine::Network
