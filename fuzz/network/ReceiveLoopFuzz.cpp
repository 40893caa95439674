// The network manager's receive step over a connection whose bytes are the input: TickRecv,
// the frame reader, the message decoding and the built-in handlers, once a game frame, through
// the adaptor seam (a transport that hands over the next piece of the input on each read).
//
// Input: byte 0 bit 0 picks the form. Raw: the rest is the stream, read byte 1 + 1 bytes at a
// time. Framed: the rest is records of a selector byte (the packet id, from the ids with
// built-in handlers first), a length byte and that many body bytes, each framed and encrypted
// under the default key as the server would send it, one record a read.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "network/NetManager.h"
#include "network/codec/AesKeySettings.h"
#include "network/codec/NetEncoderAES.h"
#include "network/codec/PacketSerializerProtoBuf.h"
#include "network/transport/INetAdaptor.h"
#include "platform/EngineConsole.h"

using namespace VantorEngine::Network;
using Client::NetManager;

namespace {

// Fuzz-only keys; the real ones come from the settings file.
const AesKeySettings kKeys{"fuzz-key-of-thirty-two-bytes-!!!", "fuzz-iv-16-bytes"};
constexpr int16_t kIds[] = {2000, 2001, 2002, 2003, 2005, 2006, 2007, 2008, 2, 1, 2004, 2100, 2105, 10021, 7, -1};

// A connected transport whose reads deliver the input's pieces in turn.
class FeedAdaptor : public INetAdaptor {
public:
    explicit FeedAdaptor(std::vector<std::vector<uint8_t>> pieces) : _pieces(std::move(pieces)) {}
    void Init(std::shared_ptr<INetBuffer>, std::shared_ptr<INetBuffer> recvBuff) override { _recv = std::move(recvBuff); }
    void Release() override { _connected = false; }
    void Close() override { _connected = false; }
    void Connect(const std::string&, int) override {}
    std::shared_ptr<IAsyncResult> BeginConnect(const std::string&, int, AsyncCallback) override { return nullptr; }
    void EndConnect(const std::shared_ptr<IAsyncResult>&) override {}
    bool Send(std::span<const uint8_t>, int) override { return _connected; }
    int Recv() override {
        if (_next >= _pieces.size() || !_recv) return 0;
        const auto& piece = _pieces[_next++];
        const int n = static_cast<int>(piece.size());
        return _recv->Write(piece, n) ? n : -1;
    }
    int Flush() override { return 0; }
    INetBuffer* GetReceiveBuff() override { return _recv.get(); }
    bool IsConnected() const override { return _connected; }
    int GetSocket() const override { return -1; }
    bool Drained() const { return _next >= _pieces.size(); }

private:
    std::vector<std::vector<uint8_t>> _pieces;
    size_t _next = 0;
    std::shared_ptr<INetBuffer> _recv;
    bool _connected = true;
};

std::vector<std::vector<uint8_t>> RawPieces(const uint8_t* data, size_t size) {
    std::vector<std::vector<uint8_t>> pieces;
    if (size < 2) return pieces;
    const size_t step = static_cast<size_t>(data[1]) + 1;
    for (size_t at = 2; at < size; at += step) pieces.emplace_back(data + at, data + std::min(size, at + step));
    return pieces;
}

std::vector<std::vector<uint8_t>> FramedPieces(const uint8_t* data, size_t size) {
    static PacketSerializerProtoBuf serializer = [] {
        PacketSerializerProtoBuf s(NetManager::MAX_SERIALIZE_BUFFER_SIZE, NetManager::MAX_DESERIALIZE_BUFFER_SIZE);
        s.SetEncoder(std::make_shared<NetEncoderAES>(kKeys.key, kKeys.iv));
        return s;
    }();
    std::vector<std::vector<uint8_t>> pieces;
    std::vector<uint8_t> frame(1024);
    for (size_t at = 1; at + 2 <= size;) {
        const int16_t id = kIds[data[at] % std::size(kIds)];
        const size_t length = std::min<size_t>(data[at + 1], size - at - 2);
        const std::span<const uint8_t> body(data + at + 2, length);
        const int n = serializer.Serialize(frame, body, static_cast<int>(length), id);
        if (n > 0) pieces.emplace_back(frame.begin(), frame.begin() + n);
        at += 2 + length;
    }
    return pieces;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Platform::EngineConsole::SetEnabled(false);
    NetManager::SetDefaultKeys(kKeys);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    auto adaptor = std::make_shared<FeedAdaptor>((data[0] & 1) ? FramedPieces(data, size) : RawPieces(data, size));
    NetManager net;
    net.Init();
    net.SetAdaptorForTests(adaptor);
    // One read a game frame, and a few frames more for what is still queued.
    for (int frame = 0; frame < 4096 && adaptor->IsConnected(); ++frame) {
        net.TickRecv(1.0f / 60.0f);
        if (adaptor->Drained() && frame > 0 && (frame & 3) == 0) break;
    }
    return 0;
}
