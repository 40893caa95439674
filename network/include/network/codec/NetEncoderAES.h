#pragma once
// AES in CBC mode with PKCS7 padding through OpenSSL's EVP interface. Every body is one
// complete message that starts from the same initialisation vector.
#include <memory>
#include <string>
#include <vector>

#include "network/codec/INetEncoder.h"

struct evp_cipher_ctx_st;

namespace VantorEngine::Network {

class NetEncoderAES : public INetEncoder {
public:
    // The key is 16, 24 or 32 ASCII characters (AES-128/192/256), the vector 16; anything else
    // throws ArgumentException naming the lengths, never the values.
    NetEncoderAES(const std::string& key, const std::string& iv);
    ~NetEncoderAES() override;
    NetEncoderAES(const NetEncoderAES&) = delete;
    NetEncoderAES& operator=(const NetEncoderAES&) = delete;

    int Encode(std::span<const uint8_t> inputBuf, int inputOffset, int inputLength,
               std::span<uint8_t> outputBuf, int outputOffset) override;
    int Decode(std::span<const uint8_t> inputBuf, int inputOffset, int inputLength,
               std::span<uint8_t> outputBuf, int outputOffset) override;

    int KeySize() const { return keySize_; }

private:
    struct CtxDeleter {
        void operator()(evp_cipher_ctx_st* ctx) const;
    };
    using Ctx = std::unique_ptr<evp_cipher_ctx_st, CtxDeleter>;

    int keySize_ = 0;  // bits
    uint8_t iv_[16] = {};
    Ctx encryptor_;
    Ctx decryptor_;
    std::vector<uint8_t> scratch_;  // kept between calls, so steady traffic allocates nothing
};

}  // namespace VantorEngine::Network
