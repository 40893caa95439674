#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "network/transport/NetBufferRingQueue.h"
#include "platform/Exception.h"

using VantorEngine::Network::NetBufferRingQueue;

namespace {

std::vector<uint8_t> Bytes(int n, int seed = 0) {
    std::vector<uint8_t> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) v[static_cast<size_t>(i)] = static_cast<uint8_t>((i * 7 + seed) & 0xFF);
    return v;
}

std::vector<uint8_t> PeekAll(const NetBufferRingQueue& q) {
    std::vector<uint8_t> out(static_cast<size_t>(q.GetLength()));
    EXPECT_TRUE(q.Peek(out, q.GetLength()));
    return out;
}

}  // namespace

TEST(RingBufferTest, NewQueueReportsSizeAndGrowsByDoublingOnTheByteThatDoesNotFit) {
    NetBufferRingQueue q(30720, 262144);
    EXPECT_EQ(q.GetLength(), 0);
    EXPECT_EQ(q.GetFree(), 30719);

    auto data = Bytes(30719);
    ASSERT_TRUE(q.Write(data, 30719));
    EXPECT_EQ(q.BufferLength(), 30720);
    EXPECT_EQ(q.GetFree(), 0);

    const uint8_t one[1] = {0xAB};
    ASSERT_TRUE(q.Write(one, 1));
    EXPECT_EQ(q.BufferLength(), 61440);
    EXPECT_EQ(q.GetLength(), 30720);
    data.push_back(0xAB);
    EXPECT_EQ(PeekAll(q), data);
}

TEST(RingBufferTest, WrappedWritePeeksBackInOrderAndSkipFollowsTheWrap) {
    NetBufferRingQueue q(16, 16);
    auto first = Bytes(12, 1);
    ASSERT_TRUE(q.Write(first, 12));
    ASSERT_TRUE(q.Skip(10));  // head near the end of the storage
    auto second = Bytes(13, 50);
    ASSERT_TRUE(q.Write(second, 13));  // splits at the end of the storage
    EXPECT_EQ(q.BufferLength(), 16);
    EXPECT_EQ(q.GetLength(), 15);

    std::vector<uint8_t> expected(first.begin() + 10, first.end());
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_EQ(PeekAll(q), expected);

    ASSERT_TRUE(q.Skip(5));
    std::vector<uint8_t> rest(10);
    ASSERT_TRUE(q.Peek(rest, 10));
    EXPECT_EQ(rest, std::vector<uint8_t>(expected.begin() + 5, expected.end()));
}

TEST(RingBufferTest, PeekInPlaceShowsOnlyQueuedBytesInOnePiece) {
    NetBufferRingQueue q(16, 16);
    auto first = Bytes(12, 1);
    ASSERT_TRUE(q.Write(first, 12));
    auto whole = q.PeekInPlace(12);
    EXPECT_EQ(std::vector<uint8_t>(whole.begin(), whole.end()), first);
    EXPECT_TRUE(q.PeekInPlace(13).empty());  // more than is queued
    EXPECT_TRUE(q.PeekInPlace(0).empty());
    ASSERT_TRUE(q.Skip(10));
    ASSERT_TRUE(q.Write(Bytes(8, 50), 8));  // splits at the end of the storage
    auto tail = q.PeekInPlace(6);           // the part before the end
    ASSERT_EQ(tail.size(), 6u);
    EXPECT_EQ(tail[0], first[10]);
    EXPECT_EQ(tail[2], 50);
    EXPECT_TRUE(q.PeekInPlace(7).empty());  // would run across the end
    std::vector<uint8_t> copy(10);
    EXPECT_TRUE(q.Peek(copy, 10));  // the copying form still takes it
}

TEST(RingBufferTest, GrowthOfAWrappedQueueKeepsItsBytesInOrder) {
    NetBufferRingQueue q(8, 64);
    auto a = Bytes(6, 3);
    ASSERT_TRUE(q.Write(a, 6));
    ASSERT_TRUE(q.Skip(5));
    auto b = Bytes(6, 9);
    ASSERT_TRUE(q.Write(b, 6));  // wraps
    auto c = Bytes(20, 17);
    ASSERT_TRUE(q.Write(c, 20));  // needs 28 bytes: grows to max(28, 16)
    EXPECT_EQ(q.BufferLength(), 28);
    std::vector<uint8_t> expected{a[5]};
    expected.insert(expected.end(), b.begin(), b.end());
    expected.insert(expected.end(), c.begin(), c.end());
    EXPECT_EQ(PeekAll(q), expected);
}

TEST(RingBufferTest, EmptyQueuePeekAndSkip) {
    NetBufferRingQueue q(32, 64);
    std::vector<uint8_t> out(4, 0x55);
    struct Case {
        int length;
        bool expected;
    };
    for (Case c : {Case{0, true}, Case{-3, true}, Case{1, false}}) {
        SCOPED_TRACE(c.length);
        EXPECT_EQ(q.Peek(out, c.length), c.expected);
        EXPECT_EQ(q.Skip(c.length), c.expected);
        EXPECT_EQ(q.GetLength(), 0);
    }
    EXPECT_EQ(out, std::vector<uint8_t>(4, 0x55));  // nothing copied
}

TEST(RingBufferTest, FailedPeekAndSkipLeaveTheQueueAsItWas) {
    NetBufferRingQueue q(32, 64);
    auto data = Bytes(5);
    ASSERT_TRUE(q.Write(data, 5));
    std::vector<uint8_t> out(6, 0);
    EXPECT_FALSE(q.Peek(out, 6));
    EXPECT_FALSE(q.Skip(6));
    std::vector<uint8_t> small(2, 0);
    EXPECT_FALSE(q.Peek(small, 3));  // the target cannot hold the request
    EXPECT_EQ(PeekAll(q), data);
}

TEST(RingBufferTest, ResizeLimits) {
    NetBufferRingQueue q(30720, 262144);
    EXPECT_FALSE(q.Resize(262145));
    EXPECT_EQ(q.BufferLength(), 30720);
    EXPECT_TRUE(q.Resize(0));
    EXPECT_EQ(q.BufferLength(), 30720);
    EXPECT_TRUE(q.Resize(100));  // never below double
    EXPECT_EQ(q.BufferLength(), 61440);
    EXPECT_TRUE(q.Resize(200000));
    EXPECT_EQ(q.BufferLength(), 200000);
    EXPECT_TRUE(q.Resize(1000));  // double capped at the maximum
    EXPECT_EQ(q.BufferLength(), 262144);
}

TEST(RingBufferTest, CleanZeroesTheStorageAndKeepsTheGrownSize) {
    NetBufferRingQueue q(64, 1024);
    auto data = Bytes(100, 1);
    ASSERT_TRUE(q.Write(data, 100));
    ASSERT_EQ(q.BufferLength(), 128);
    q.Clean();
    EXPECT_EQ(q.GetLength(), 0);
    EXPECT_EQ(q.BufferLength(), 128);
    const auto& storage = q.Storage();
    EXPECT_EQ(std::accumulate(storage.begin(), storage.end(), 0), 0);
    EXPECT_TRUE(q.Write(data, 10));
    EXPECT_EQ(PeekAll(q), std::vector<uint8_t>(data.begin(), data.begin() + 10));
}

TEST(RingBufferTest, WritePastTheMaximumFailsAsAWhole) {
    NetBufferRingQueue q(16, 64);
    auto data = Bytes(40, 2);
    ASSERT_TRUE(q.Write(data, 40));
    auto more = Bytes(24, 3);  // would need 65 bytes of storage
    EXPECT_FALSE(q.Write(more, 24));
    EXPECT_EQ(PeekAll(q), data);
    EXPECT_TRUE(q.Write(more, 23));  // exactly fills a 64-byte storage
    EXPECT_EQ(q.BufferLength(), 64);
    EXPECT_EQ(q.GetFree(), 0);
}

TEST(RingBufferTest, WriteRejectsLengthsTheSourceDoesNotHold) {
    NetBufferRingQueue q(16, 64);
    auto data = Bytes(4);
    EXPECT_FALSE(q.Write(data, 5));
    EXPECT_FALSE(q.Write(data, -1));
    EXPECT_TRUE(q.Write(data, 0));
    EXPECT_EQ(q.GetLength(), 0);
}

TEST(RingBufferTest, ConstructorRefusesUnusableSizes) {
    EXPECT_THROW(NetBufferRingQueue(0, 16), Platform::ArgumentOutOfRangeException);
    EXPECT_THROW(NetBufferRingQueue(32, 16), Platform::ArgumentOutOfRangeException);
}
