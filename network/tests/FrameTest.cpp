/*
 * Tests how messages become frames and how the reader takes them out of the receive queue again. A
 * frame is an 8 byte head, holding the total length and the packet id, followed by a body that may
 * be encrypted. The tests serialize into a shared buffer, push those bytes into the queue and call
 * the reader, which gives the body length or a negative result and reports the id and the bytes
 * consumed. Partial, oversized, undecodable and malformed frames each have their own outcome, and
 * the queue length is checked to show what was removed.
 */
#include <google/protobuf/empty.pb.h>
#include <google/protobuf/wrappers.pb.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "network/codec/NetEncoderAES.h"
#include "network/codec/PacketSerializerProtoBuf.h"
#include "network/transport/NetBufferRingQueue.h"
#include "testsupport/EngineTest.h"

using namespace VantorEngine::Network;

namespace {

const std::string kKey = "0123456789abcdefGHIJKLMNopqrstuv";
const std::string kIV = "FedcbA9876543210";
// Also sets the largest frame the reader accepts, which is one byte less: 102399.
constexpr int kBuf = 102400;

google::protobuf::StringValue Text(const std::string& s) {
    google::protobuf::StringValue v;
    v.set_value(s);
    return v;
}

// Holds one serializer and one queue joined by the helpers below. No encoder is set at the start,
// so bodies travel in plain form until a test calls SetEncoder.
class FrameTest : public TestSupport::EngineTest {
protected:
    // The queue has to hold more than 204800 bytes, because one test queues a whole frame of that
    // size with another behind it.
    FrameTest() : serializer(kBuf, kBuf), queue(30720, 262144), frame(kBuf), body(kBuf) {}

    std::shared_ptr<NetEncoderAES> Aes(const std::string& key = kKey) { return std::make_shared<NetEncoderAES>(key, kIV); }

    // A failed ASSERT in a helper leaves the helper and not the test, so the test runs on after
    // reporting it.
    void Push(const uint8_t* p, int n) { ASSERT_TRUE(queue.Write(std::span<const uint8_t>(p, static_cast<size_t>(n)), n)); }
    void PushFrame(int n) { Push(frame.data(), n); }
    // Queues a head alone. The length it states need not match what follows, which lets a test
    // build incomplete, oversized or impossible frames.
    void PushHead(int length, int16_t id) {
        uint8_t head[8];
        ASSERT_TRUE(PacketSerializerProtoBuf::FillPacketHead(head, length, id));
        Push(head, 8);
    }

    // Overwrites body, skip and id on its way. A result of -1 can mean that bytes are still
    // awaited or that a frame was dropped, so tests also look at skip, id or the queue length.
    int Next() { return serializer.Deserialize(&queue, body, skip, id); }
    size_t Count(const std::string& text, Platform::LogType type) {
        size_t n = 0;
        // Adds 1 for each entry that contains the text, however often it occurs within that entry.
        for (const auto& m : log().Messages(type)) n += m.find(text) != std::string::npos;
        return n;
    }

    PacketSerializerProtoBuf serializer;
    NetBufferRingQueue queue;
    std::vector<uint8_t> frame;
    std::vector<uint8_t> body;
    int skip = 0;
    int16_t id = 0;
};

}  // namespace

TEST_F(FrameTest, FiveByteBodyTravelsAsA24ByteFrameUnderTheCodec) {
    serializer.SetEncoder(Aes());
    auto message = Text("abc");
    // One tag byte, one length byte and three characters.
    ASSERT_EQ(message.ByteSizeLong(), 5u);
    int n = serializer.Serialize(frame, message, 1001);
    // The 5 byte body pads to one 16 byte block, and the head adds 8.
    ASSERT_EQ(n, 24);
    const std::vector<uint8_t> head(frame.begin(), frame.begin() + 8);
    // After the two leading bytes come the length in four bytes and the id in two, both with the
    // high byte first: 0x03E9 is 1001. The length counts the head as well.
    EXPECT_EQ(head, (std::vector<uint8_t>{0x7D, 0xFA, 0, 0, 0, 24, 0x03, 0xE9}));

    PushFrame(n);
    ASSERT_EQ(Next(), 5);
    // The count covers the whole frame with its padding, not just the 5 bytes handed back.
    EXPECT_EQ(skip, 24);
    EXPECT_EQ(id, 1001);
    google::protobuf::StringValue back;
    ASSERT_TRUE(back.ParseFromArray(body.data(), 5));
    EXPECT_EQ(back.value(), "abc");
    EXPECT_EQ(queue.GetLength(), 0);
}

// Frames are decrypted straight from the queue's storage when they lie in one piece, and from a
// copy when the end of the ring splits them or the scratch buffer is too small for them.
TEST_F(FrameTest, FramesAtEveryPlaceOfTheRingGiveTheirBodies) {
    struct Case {
        int scratch;
        const char* what;
    };
    for (const Case c : {Case{kBuf, "scratch holds the frame"}, Case{16, "frame larger than the scratch"}}) {
        SCOPED_TRACE(c.what);
        PacketSerializerProtoBuf small(kBuf, c.scratch);
        small.SetEncoder(Aes());
        // Five frames of 24 bytes are 120, three times round the ring, so the positions repeat
        // every five rounds and 45 rounds visit each of them nine times. The frames starting at 24
        // and 32 cross the end.
        NetBufferRingQueue ring(40, 40);  // 24-byte frames start at 0, 24, 8, 32, 16: two of them split
        for (int round = 0; round < 45; ++round) {
            // The remainder keeps the number to one digit, so each body stays 5 bytes and each
            // frame 24.
            const std::string text = "ab" + std::to_string(round % 10);
            const int n = small.Serialize(frame, Text(text), static_cast<int16_t>(round));
            ASSERT_EQ(n, 24);
            ASSERT_TRUE(ring.Write(frame, n));
            // Cleared so that a body left over from the previous round cannot pass for this one.
            std::fill(body.begin(), body.end(), uint8_t{0});
            ASSERT_EQ(small.Deserialize(&ring, body, skip, id), 5) << round;
            EXPECT_EQ(id, round);
            google::protobuf::StringValue back;
            ASSERT_TRUE(back.ParseFromArray(body.data(), 5));
            EXPECT_EQ(back.value(), text);
            EXPECT_EQ(ring.GetLength(), 0);
        }
    }
}

TEST_F(FrameTest, EmptyMessageIsAnEightByteFrameUnderAnyCodec) {
    for (bool withCodec : {false, true}) {
        SCOPED_TRACE(withCodec ? "AES" : "none");
        serializer.SetEncoder(withCodec ? Aes() : nullptr);
        google::protobuf::Empty empty;
        int n = serializer.Serialize(frame, empty, 1004);
        // The encoder is not applied to an empty body, since padding would otherwise turn it into
        // 16 bytes.
        ASSERT_EQ(n, 8);
        PushFrame(n);
        // Zero is a success here: a frame arrived and its body is empty. Callers must therefore
        // compare with 0 and not treat 0 as nothing received.
        EXPECT_EQ(Next(), 0);
        EXPECT_EQ(skip, 8);
        EXPECT_EQ(id, 1004);
        EXPECT_EQ(queue.GetLength(), 0);
    }
}

TEST_F(FrameTest, WithoutCodecBodiesTravelAsTheyAre) {
    const uint8_t raw[] = {1, 2, 3, 4, 5, 6, 7};
    int n = serializer.Serialize(frame, raw, 7, 42);
    // The body goes out with no padding: 8 + 7.
    ASSERT_EQ(n, 15);
    EXPECT_EQ(std::vector<uint8_t>(frame.begin() + 8, frame.begin() + 15), std::vector<uint8_t>(raw, raw + 7));
    PushFrame(n);
    ASSERT_EQ(Next(), 7);
    EXPECT_EQ(std::vector<uint8_t>(body.begin(), body.begin() + 7), std::vector<uint8_t>(raw, raw + 7));
}

TEST_F(FrameTest, BodyAlreadyInTheFrameBufferIsFramedInPlace) {
    for (bool withCodec : {false, true}) {
        SCOPED_TRACE(withCodec ? "AES" : "none");
        serializer.SetEncoder(withCodec ? Aes() : nullptr);
        std::vector<uint8_t> plain(100);
        // The values differ at all 100 positions, so a body shifted by even one byte is noticed.
        for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<uint8_t>(i * 3 + 1);
        std::copy(plain.begin(), plain.end(), frame.begin());
        // Source and destination overlap: the body sits where the head will go. It has to be moved
        // or encrypted to offset 8 before the head is written, or its first 8 bytes are lost.
        int n = serializer.Serialize(frame, std::span<const uint8_t>(frame).first(100), 100, 6);
        // Under AES, 100 bytes pad to 112, which is seven blocks.
        ASSERT_EQ(n, withCodec ? 8 + 112 : 8 + 100);
        PushFrame(n);
        ASSERT_EQ(Next(), 100);
        EXPECT_EQ(std::vector<uint8_t>(body.begin(), body.begin() + 100), plain);
    }
}

TEST_F(FrameTest, FrameArrivingByteByByteIsTakenOnlyWithItsLastByte) {
    serializer.SetEncoder(Aes());
    int first = serializer.Serialize(frame, Text("first frame body"), 7);
    ASSERT_GT(first, 8);
    // Copied out because the next Serialize writes over the same frame buffer.
    std::vector<uint8_t> bytes(frame.begin(), frame.begin() + first);
    int second = serializer.Serialize(frame, Text("2nd"), 8);
    bytes.insert(bytes.end(), frame.begin(), frame.begin() + second);

    std::vector<int16_t> ids;
    for (size_t i = 0; i < bytes.size(); ++i) {
        Push(&bytes[i], 1);
        int n = Next();
        // The index starts at 0, so byte i completes a frame when i + 1 equals the frame's end.
        // The first text gives a 40 byte frame and the second 24, so frames complete after bytes
        // 40 and 64.
        bool lastOfAFrame = i + 1 == static_cast<size_t>(first) || i + 1 == bytes.size();
        EXPECT_EQ(n >= 0, lastOfAFrame) << "after byte " << i;
        if (n >= 0) ids.push_back(id);
        if (!lastOfAFrame) {
            EXPECT_EQ(skip, 0);
        }
    }
    EXPECT_EQ(ids, (std::vector<int16_t>{7, 8}));
    EXPECT_EQ(queue.GetLength(), 0);
    // Waiting for the rest of a frame is normal and leaves no log line.
    EXPECT_EQ(log().Entries().size(), 0u);
}

TEST_F(FrameTest, OversizedFrameIsLoggedOnceAndDroppedOnceComplete) {
    // 200 KB arriving 5 KB a game frame: the head is met again on every call until the rest is in.
    constexpr int kLong = 200 * 1024;
    const std::string line = "NetWork: Deserialize(), packet is to big, packetID:1234, length:204800, limit:102399";
    PushHead(kLong, 1234);
    std::vector<uint8_t> filler(5 * 1024, 0x11);
    // The stated length includes the head, so the 8 bytes already queued count towards it.
    int queued = 8;
    while (queued < kLong) {
        // This runs 40 times with the same head in front. The count checked further down shows
        // that the reader remembers having reported it.
        EXPECT_EQ(Next(), -1);
        EXPECT_EQ(queue.GetLength(), queued) << "nothing dropped before the frame is complete";
        const int n = std::min(static_cast<int>(filler.size()), kLong - queued);
        Push(filler.data(), n);
        queued += n;
    }
    // A good frame follows the oversized one.
    int n = serializer.Serialize(frame, Text("after"), 5);
    PushFrame(n);

    // This call drops the complete oversized frame, yet reports skip 0 and id -1 as if nothing had
    // been taken. The shorter queue is the sign that it is gone, and the good frame comes with the
    // following call.
    EXPECT_EQ(Next(), -1);
    EXPECT_EQ(skip, 0);
    EXPECT_EQ(id, -1);
    EXPECT_EQ(queue.GetLength(), n);
    EXPECT_EQ(Count(line, Platform::LogType::Error), 1u);
    EXPECT_EQ(log().Messages(Platform::LogType::Error).size(), 1u);
    EXPECT_EQ(Next(), 7);
    EXPECT_EQ(id, 5);

    // The next oversized frame is a new fault with its own line, the smallest one too.
    PushHead(kBuf, 99);
    EXPECT_EQ(Next(), -1);
    // Only the head is queued, so the frame stays incomplete and the second call must not log it
    // again.
    EXPECT_EQ(Next(), -1);
    EXPECT_EQ(Count("packetID:99, length:102400, limit:102399", Platform::LogType::Error), 1u);
}

TEST_F(FrameTest, BodyUnderAnotherKeyFailsToDecodeAndIsDropped) {
    serializer.SetEncoder(Aes("ZYXWVUTSRQPONMLKJIHGFEDCBA987654"));
    int n = serializer.Serialize(frame, Text("sealed under the other key"), 77);
    PushFrame(n);
    serializer.SetEncoder(Aes());
    n = serializer.Serialize(frame, Text("readable"), 78);
    PushFrame(n);

    EXPECT_EQ(Next(), -1);
    // The head is not encrypted, so the id is known even though the body cannot be opened.
    EXPECT_EQ(id, 77);
    EXPECT_EQ(Count("Network: decode fail, ", Platform::LogType::Log), 1u);
    EXPECT_EQ(log().Count(Platform::LogType::Error), 0u);
    // The undecodable frame was removed whole, which puts the reader at the start of the next one.
    // "readable" is 8 characters plus 2 bytes of field header.
    ASSERT_EQ(Next(), 10);
    EXPECT_EQ(id, 78);
}

TEST_F(FrameTest, HeadShorterThanItselfOrNegativeBreaksTheStreamWithOneError) {
    // A length counts the 8 byte head, so 7 is the largest value that is too small.
    for (int length : {0, 7, -1, -100000}) {
        SCOPED_TRACE(length);
        queue.Clean();
        log().Clear();
        EXPECT_EQ(Next(), -1);  // the queue was emptied: a fresh stream
        PushHead(length, 9);
        // The result repeats for as long as the bad head stays in front, but the error below is
        // logged once.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Next(), IPacketSerializer::STREAM_BROKEN);
        EXPECT_EQ(queue.GetLength(), 8);  // nothing is guessed away
        EXPECT_EQ(Count("NetWork: Deserialize(), bad frame head, packetID:9, length:" + std::to_string(length),
                        Platform::LogType::Error),
                  1u);
    }
}

TEST_F(FrameTest, SerializeFailuresGiveMinusOne) {
    serializer.SetEncoder(Aes());
    std::vector<uint8_t> small(20);
    EXPECT_EQ(serializer.Serialize(small, Text("abc"), 1), -1);  // needs 24
    std::vector<uint8_t> tiny(4);
    EXPECT_EQ(serializer.Serialize(tiny, google::protobuf::Empty(), 1), -1);  // no room for the head

    serializer.SetEncoder(nullptr);
    EXPECT_EQ(serializer.Serialize(small, Text("0123456789ab"), 1), -1);  // 8 + 14 > 20
    const uint8_t raw[3] = {1, 2, 3};
    // The stated length of 4 is more than the 3 bytes supplied.
    EXPECT_EQ(serializer.Serialize(frame, raw, 4, 1), -1);
    EXPECT_EQ(serializer.Serialize(frame, raw, -1, 1), -1);
    // The failures so far are reported through the result alone. The next one also writes an
    // error.
    EXPECT_EQ(log().Entries().size(), 0u);

    PacketSerializerProtoBuf narrow(64, 64);
    // The target buffer is large enough. What stops the message is the serializer's own 64 byte
    // size, against the 102 bytes needed.
    EXPECT_EQ(narrow.Serialize(frame, Text(std::string(100, 'x')), 3), -1);
    EXPECT_EQ(Count("NetWork: Serialize(),protobuff serialize fail:google.protobuf.StringValue needs 102 bytes",
                    Platform::LogType::Error),
              1u);
}

TEST_F(FrameTest, MessageFormDecodesIntoTheClassOfTheId) {
    // Maps an id to an empty message for the body to be parsed into. Null stands for an id without
    // a class.
    serializer.SetPacketFactory([](int16_t packetID) -> std::unique_ptr<google::protobuf::Message> {
        if (packetID == 1) return std::make_unique<google::protobuf::StringValue>();
        return nullptr;
    });
    serializer.SetEncoder(Aes());
    PushFrame(serializer.Serialize(frame, Text("hello"), 1));
    PushFrame(serializer.Serialize(frame, Text("nobody"), 2));
    // 0x0A opens field 1 as a length-prefixed value and 0x10 promises 16 bytes, but a single one
    // follows.
    const uint8_t junk[] = {0x0A, 0x10, 'x'};  // a string field longer than the body
    PushFrame(serializer.Serialize(frame, junk, 3, 1));

    std::unique_ptr<google::protobuf::Message> packet;
    EXPECT_EQ(serializer.Deserialize(&queue, packet, skip), 7);
    ASSERT_TRUE(packet);
    EXPECT_EQ(static_cast<google::protobuf::StringValue&>(*packet).value(), "hello");
    // No class exists for id 2. The packet still held "hello" from the call before, so this also
    // shows that an old object is cleared.
    EXPECT_EQ(serializer.Deserialize(&queue, packet, skip), -1);
    EXPECT_FALSE(packet);
    // The body was decoded, so its length of 3 is returned although parsing failed. A result of 0
    // or more does not promise a packet, and callers have to check the pointer too.
    EXPECT_EQ(serializer.Deserialize(&queue, packet, skip), 3);
    EXPECT_FALSE(packet);
    EXPECT_EQ(Count("NetWork: Deserialize(), protobuff deserialize fail:", Platform::LogType::Error), 1u);
    EXPECT_EQ(queue.GetLength(), 0);
}

TEST_F(FrameTest, MissingQueueOrTargetGivesMinusOne) {
    PushFrame(serializer.Serialize(frame, Text("x"), 1));
    std::span<uint8_t> none;
    EXPECT_EQ(serializer.Deserialize(nullptr, body, skip, id), -1);
    EXPECT_EQ(serializer.Deserialize(&queue, none, skip, id), -1);
    EXPECT_EQ(id, -1);
    // A refused call takes nothing: the 8 byte head and 3 byte body are still queued.
    EXPECT_EQ(queue.GetLength(), 11);
}

// Arbitrary bytes in the receive queue: the reader takes frames, drops bad ones or reports
// the stream broken, always within the queue, and never loops without making progress.
TEST_F(FrameTest, ArbitraryBytesNeverUpsetTheReader) {
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 rng(20261230);
    auto aes = Aes();
    for (int round = 0; round < 300; ++round) {
        queue.Clean();
        serializer.SetEncoder(round % 2 ? aes : nullptr);
        // At most 599 bytes, far below the frame limit, so an oversized frame can never be
        // complete here.
        std::vector<uint8_t> bytes(rng() % 600);
        for (auto& b : bytes) b = static_cast<uint8_t>(rng());
        // Some rounds get well-formed heads with random bodies, to reach the cipher.
        if (round % 3 == 0 && bytes.size() >= 8) {
            // Gives a length from 8 up to the whole buffer: with 100 bytes the remainder is 0 to
            // 92, so the length is 8 to 100 and the frame is complete in the queue.
            int len = 8 + static_cast<int>(rng() % (bytes.size() - 7));
            PacketSerializerProtoBuf::FillPacketHead(bytes, len, static_cast<int16_t>(rng()));
        }
        Push(bytes.data(), static_cast<int>(bytes.size()));
        // Each frame taken removes at least 8 bytes, so 599 bytes allow 74 frames at most. The
        // bound of 1000 is never reached by a reader that makes progress.
        for (int step = 0; step < 1000; ++step) {
            int before = queue.GetLength();
            int n = Next();
            if (n == IPacketSerializer::STREAM_BROKEN) break;
            if (skip == 0) {
                ASSERT_EQ(queue.GetLength(), before);
                break;  // waits for more bytes
            }
            ASSERT_GE(skip, 8);
            ASSERT_EQ(queue.GetLength(), before - skip);
            // The body cannot be longer than the frame without its head. A dropped frame gives -1
            // and passes as well.
            ASSERT_LE(n, skip - 8);
        }
    }
}
