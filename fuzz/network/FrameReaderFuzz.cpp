// Arbitrary bytes through the receive queue and the frame reader, as the network manager's
// receive step meets them: the queue is fed in chunks, and after each chunk frames are taken
// off until none is complete. Beyond not crashing, every frame taken must account for exactly
// the bytes it consumed, and its body must frame back into the very bytes it came from.
//
// Input: byte 0 selects the set-up (bits 0-1 codec: none, AES-128, AES-192, AES-256; bit 2 the
// message form of the reader; bits 3-4 the body buffer size, small ones reach the "too big"
// path), byte 1 the size of each read (0: all at once; raised so an input takes at most 64
// reads), the rest is the stream.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <google/protobuf/message.h>

#include "network/codec/NetEncoderAES.h"
#include "network/codec/PacketSerializerProtoBuf.h"
#include "network/messages/MessageCodec.h"
#include "network/messages/PacketMapping.h"
#include "network/transport/NetBufferRingQueue.h"
#include "platform/EngineConsole.h"

using namespace VantorEngine::Network;

namespace {

constexpr int kHead = PacketHeader::HeaderLength;
constexpr int kBufferSizes[] = {102400, 4096, 256, 64};
constexpr size_t kMaxReads = 64;

// Fuzz-only keys of each length; the real ones come from the settings file.
std::shared_ptr<INetEncoder> Codec(int which) {
    static const std::shared_ptr<INetEncoder> codecs[] = {
        nullptr,
        std::make_shared<NetEncoderAES>("fuzz-key-16bytes", "fuzz-iv-16-bytes"),
        std::make_shared<NetEncoderAES>("fuzz-key-24-bytes-long!!", "fuzz-iv-16-bytes"),
        std::make_shared<NetEncoderAES>("fuzz-key-of-thirty-two-bytes-!!!", "fuzz-iv-16-bytes"),
    };
    return codecs[which];
}

[[noreturn]] void Fail(const char* what, int a, int b) {
    std::fprintf(stderr, "frame reader invariant broken: %s (%d, %d)\n", what, a, b);
    std::abort();
}

void Check(bool ok, const char* what, int a = 0, int b = 0) {
    if (!ok) Fail(what, a, b);
}

// A body that decoded into its id's class must encode back to what it decodes from.
void CheckMessage(const google::protobuf::Message& message) {
    const std::string once = SerializeMessage(message);
    std::unique_ptr<google::protobuf::Message> again(message.New());
    Check(TryParseMessage(*again, once.data(), once.size()), "a re-encoded message does not decode");
    Check(SerializeMessage(*again) == once, "a message does not survive a second round trip");
}

class Reader {
public:
    explicit Reader(uint8_t options)
        : codec_(Codec(options & 3)),
          messageForm_((options & 4) != 0),
          bufferSize_(kBufferSizes[(options >> 3) & 3]),
          serializer_(bufferSize_, bufferSize_),
          queue_(30720, 262144),
          body_(static_cast<size_t>(bufferSize_)),
          reframed_(static_cast<size_t>(bufferSize_) + 32) {
        serializer_.SetEncoder(codec_);
        serializer_.SetPacketFactory(&PacketMapping::GetNewPacket);
    }

    void Feed(const uint8_t* data, size_t size) {
        if (!queue_.Write(std::span<const uint8_t>(data, size), static_cast<int>(size))) {
            // Over the queue's maximum: the transport reports the stream broken.
            queue_.Clean();
            return;
        }
        while (TakeOne()) {
        }
    }

private:
    // False once no further frame can be taken before more bytes arrive.
    bool TakeOne() {
        const int queued = queue_.GetLength();
        before_.resize(static_cast<size_t>(queued));
        Check(queue_.Peek(before_, queued), "a peek of the whole queue fails", queued);

        int skip = -1;
        int16_t id = 0;
        std::unique_ptr<google::protobuf::Message> packet;
        const int result = messageForm_ ? serializer_.Deserialize(&queue_, packet, skip)
                                        : serializer_.Deserialize(&queue_, body_, skip, id);
        const int taken = queued - queue_.GetLength();

        if (result == IPacketSerializer::STREAM_BROKEN) {
            Check(taken == 0 && skip == 0, "a broken stream lost bytes", taken, skip);
            // The network manager closes the connection, which empties the queue.
            queue_.Clean();
            return false;
        }
        Check(taken == 0 || taken == skip || (result == -1 && skip == 0 && taken >= bufferSize_),
              "the bytes taken off differ from the frame reported", taken, skip);
        if (taken == 0) {
            Check(result == -1, "a result without a frame taken", result);
            return false;
        }
        if (skip == 0) return true;  // a frame too big for the buffer, dropped whole

        Check(skip >= kHead && skip < bufferSize_, "a frame length outside the buffer", skip, bufferSize_);
        const int cipherLength = skip - kHead;
        if (!codec_) {
            Check(result == cipherLength || (messageForm_ && result == -1), "an unencrypted body changed length",
                  result, cipherLength);
        } else if (cipherLength == 0) {
            Check(result == 0 || (messageForm_ && result == -1), "an empty body did not stay empty", result);
        } else if (result >= 0) {
            // PKCS7 adds 1 to 16 bytes and leaves whole blocks.
            Check(cipherLength % 16 == 0 && result < cipherLength && result >= cipherLength - 16,
                  "a decrypted body does not fit its cipher text", result, cipherLength);
        }
        if (messageForm_) {
            if (packet) CheckMessage(*packet);
            return true;
        }
        if (result < 0) return true;

        // Framing the body again gives back the frame's bytes (the flag is not examined on
        // receipt, so only the bytes after it are compared).
        const int n = serializer_.Serialize(reframed_, body_, result, id);
        Check(n == skip, "the body frames back to another length", n, skip);
        Check(std::memcmp(reframed_.data() + 2, before_.data() + 2, static_cast<size_t>(skip - 2)) == 0,
              "the body frames back to other bytes", skip);

        // The receive step then decodes the body into its id's class.
        if (std::unique_ptr<google::protobuf::Message> message = PacketMapping::GetNewPacket(id)) {
            if (TryParseMessage(*message, body_.data(), static_cast<size_t>(result))) CheckMessage(*message);
        }
        return true;
    }

    std::shared_ptr<INetEncoder> codec_;
    bool messageForm_;
    int bufferSize_;
    PacketSerializerProtoBuf serializer_;
    NetBufferRingQueue queue_;
    std::vector<uint8_t> body_;
    std::vector<uint8_t> reframed_;
    std::vector<uint8_t> before_;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    PacketMapping::Init();
    Platform::EngineConsole::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    Reader reader(data[0]);
    // At most kMaxReads reads per input: a head met again on each read may log an error with
    // its stack every time, and capturing stacks would otherwise dominate the run.
    const size_t stream = size - 2;
    const size_t chunk = data[1] == 0 ? stream : std::max<size_t>(data[1], (stream + kMaxReads - 1) / kMaxReads);
    for (size_t at = 2; at < size; at += chunk) {
        reader.Feed(data + at, std::min(chunk, size - at));
    }
    return 0;
}
