// 1 KB bodies through the frame serializer with the AES codec, against OpenSSL's EVP alone on
// the same bytes. Each benchmark runs the serializer and the bare cipher in alternating blocks
// in the thread's CPU time, so both meet the same machine, and reports "vs_evp" (its time over
// the cipher's) and "evp_speed" (the cipher's time over its own: 1 is as fast as bare EVP).
#include <benchmark/benchmark.h>
#include <google/protobuf/wrappers.pb.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "network/codec/NetEncoderAES.h"
#include "network/codec/PacketSerializerProtoBuf.h"
#include "network/transport/NetBufferRingQueue.h"

namespace {

using namespace VantorEngine::Network;

// A bench-only key; the real ones come from the settings file.
const std::string kKey = "bench-key-0123456789abcdefghijkl";
const std::string kIV = "bench-iv-0123456";
constexpr int kBody = 1024;
constexpr int kBufferSize = 102400;  // what the network manager gives the serializer
constexpr int16_t kPacketID = 1001;
constexpr int kBlock = 32;  // bodies in each timed block

// The thread's CPU time, so that other work on the machine weighs on neither side.
double Now() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// kBlock runs of `step` (which gives an int the optimiser must keep); their CPU seconds.
template <class Step>
double TimeBlock(Step step) {
    const double start = Now();
    for (int i = 0; i < kBlock; ++i) {
        int n = step();
        benchmark::DoNotOptimize(n);
        benchmark::ClobberMemory();
    }
    return Now() - start;
}

std::vector<uint8_t> Body() {
    std::vector<uint8_t> body(kBody);
    uint32_t x = 2463534242u;
    for (auto& b : body) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b = static_cast<uint8_t>(x);
    }
    return body;
}

// The baseline: one context per direction set up once, then per body a re-start from the
// vector and one complete CBC message, which is the least any caller of EVP does.
class Evp {
public:
    Evp() : encryptor_(EVP_CIPHER_CTX_new()), decryptor_(EVP_CIPHER_CTX_new()), out_(kBufferSize) {
        const auto* k = reinterpret_cast<const unsigned char*>(kKey.data());
        const auto* iv = reinterpret_cast<const unsigned char*>(kIV.data());
        ok_ = encryptor_ && decryptor_ && EVP_EncryptInit_ex(encryptor_, EVP_aes_256_cbc(), nullptr, k, iv) == 1 &&
              EVP_DecryptInit_ex(decryptor_, EVP_aes_256_cbc(), nullptr, k, iv) == 1;
    }
    ~Evp() {
        EVP_CIPHER_CTX_free(encryptor_);
        EVP_CIPHER_CTX_free(decryptor_);
    }
    Evp(const Evp&) = delete;
    Evp& operator=(const Evp&) = delete;

    bool ok() const { return ok_; }
    const uint8_t* out() const { return out_.data(); }

    // -1 on failure, else the output length.
    int Run(bool encrypt, const uint8_t* in, int length) {
        const auto* iv = reinterpret_cast<const unsigned char*>(kIV.data());
        EVP_CIPHER_CTX* ctx = encrypt ? encryptor_ : decryptor_;
        int n1 = 0, n2 = 0;
        if (EVP_CipherInit_ex(ctx, nullptr, nullptr, nullptr, iv, -1) != 1 ||
            EVP_CipherUpdate(ctx, out_.data(), &n1, in, length) != 1 ||
            EVP_CipherFinal_ex(ctx, out_.data() + n1, &n2) != 1) {
            return -1;
        }
        return n1 + n2;
    }

    // One block of kBlock messages; its CPU seconds.
    double Block(bool encrypt, const std::vector<uint8_t>& in) {
        return TimeBlock([&] { return Run(encrypt, in.data(), static_cast<int>(in.size())); });
    }

private:
    EVP_CIPHER_CTX* encryptor_;
    EVP_CIPHER_CTX* decryptor_;
    std::vector<uint8_t> out_;
    bool ok_ = false;
};

struct Fixture {
    PacketSerializerProtoBuf serializer{kBufferSize, kBufferSize};
    std::vector<uint8_t> frame = std::vector<uint8_t>(kBufferSize);
    std::vector<uint8_t> body = Body();
    Evp evp;
    Fixture() { serializer.SetEncoder(std::make_shared<NetEncoderAES>(kKey, kIV)); }

    std::vector<uint8_t> Cipher() {
        int n = evp.Run(true, body.data(), kBody);
        return n < 0 ? std::vector<uint8_t>{} : std::vector<uint8_t>(evp.out(), evp.out() + n);
    }
    // True when the frame at the front of `frame` carries exactly the baseline's cipher text.
    bool FrameMatches(int frameLength, const std::vector<uint8_t>& cipher) {
        return frameLength == PacketHeader::HeaderLength + static_cast<int>(cipher.size()) &&
               std::equal(cipher.begin(), cipher.end(), frame.begin() + PacketHeader::HeaderLength);
    }
};

// One block of the serializer, then one of the bare cipher, per iteration; each side gives the
// CPU seconds of its block.
template <class System, class Baseline>
void Alternate(benchmark::State& state, System system, Baseline baseline) {
    double seconds = 0, baselineSeconds = 0;
    for (auto _ : state) {
        seconds += system();
        baselineSeconds += baseline();
    }
    state.counters["vs_evp"] = baselineSeconds > 0 ? seconds / baselineSeconds : 0;
    state.counters["evp_speed"] = seconds > 0 ? baselineSeconds / seconds : 0;
    const double bodies = static_cast<double>(state.iterations()) * kBlock;
    state.counters["ns_per_body"] = bodies > 0 ? seconds * 1e9 / bodies : 0;
    state.counters["evp_ns_per_body"] = bodies > 0 ? baselineSeconds * 1e9 / bodies : 0;
}

// A body the scripts already encoded: head and cipher text written into the frame buffer.
void BM_SerializeBytes(benchmark::State& state) {
    Fixture f;
    const auto cipher = f.Cipher();
    if (!f.evp.ok() || !f.FrameMatches(f.serializer.Serialize(f.frame, f.body, kBody, kPacketID), cipher)) {
        state.SkipWithError("the serializer's cipher text differs from the baseline's");
        return;
    }
    Alternate(
        state,
        [&] { return TimeBlock([&] { return f.serializer.Serialize(f.frame, f.body, kBody, kPacketID); }); },
        [&] { return f.evp.Block(true, f.body); });
}
BENCHMARK(BM_SerializeBytes);

// A message whose encoding is the same 1024 bytes; the baseline does the same encoding (size,
// then bytes into a buffer of its own) before the bare cipher.
void BM_SerializeMessage(benchmark::State& state) {
    Fixture f;
    google::protobuf::BytesValue message;
    // Field tag (1 byte) and a two-byte length in front of the value make up the 1024.
    message.set_value(std::string(f.body.begin() + 3, f.body.end()));
    std::string encoded = message.SerializeAsString();
    f.body.assign(encoded.begin(), encoded.end());
    const auto cipher = f.Cipher();
    if (f.body.size() != static_cast<size_t>(kBody) || !f.evp.ok() ||
        !f.FrameMatches(f.serializer.Serialize(f.frame, message, kPacketID), cipher)) {
        state.SkipWithError("the serializer's cipher text differs from the baseline's");
        return;
    }
    Alternate(
        state,
        [&] { return TimeBlock([&] { return f.serializer.Serialize(f.frame, message, kPacketID); }); },
        [&] {
            return TimeBlock([&] {
                const auto size = static_cast<int>(message.ByteSizeLong());
                if (!message.SerializeToArray(f.body.data(), size)) return -1;
                return f.evp.Run(true, f.body.data(), size);
            });
        });
}
BENCHMARK(BM_SerializeMessage);

// Received frames taken off the receive queue and decrypted to the start of the body buffer.
// The transport's part, writing the frames into the queue, is done before each timed block.
void BM_Deserialize(benchmark::State& state) {
    Fixture f;
    const auto cipher = f.Cipher();
    const int frameLength = f.serializer.Serialize(f.frame, f.body, kBody, kPacketID);
    NetBufferRingQueue queue(30720, 262144);
    std::vector<uint8_t> received(kBufferSize);
    int skip = 0;
    int16_t id = 0;
    queue.Write(f.frame, frameLength);
    if (!f.evp.ok() || !f.FrameMatches(frameLength, cipher) ||
        f.serializer.Deserialize(&queue, received, skip, id) != kBody ||
        !std::equal(f.body.begin(), f.body.end(), received.begin()) || queue.GetLength() != 0) {
        state.SkipWithError("the serializer does not give back the body");
        return;
    }
    Alternate(
        state,
        [&] {
            for (int i = 0; i < kBlock; ++i) queue.Write(f.frame, frameLength);
            return TimeBlock([&] { return f.serializer.Deserialize(&queue, received, skip, id); });
        },
        [&] { return f.evp.Block(false, cipher); });
    if (queue.GetLength() != 0) state.SkipWithError("frames were left in the queue");
}
BENCHMARK(BM_Deserialize);

// The baselines on their own, for the absolute figures.
void BM_EvpEncrypt(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        int n = f.evp.Run(true, f.body.data(), kBody);
        benchmark::DoNotOptimize(n);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kBody);
}
BENCHMARK(BM_EvpEncrypt);

void BM_EvpDecrypt(benchmark::State& state) {
    Fixture f;
    const auto cipher = f.Cipher();
    for (auto _ : state) {
        int n = f.evp.Run(false, cipher.data(), static_cast<int>(cipher.size()));
        benchmark::DoNotOptimize(n);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kBody);
}
BENCHMARK(BM_EvpDecrypt);

}  // namespace
