#pragma once
// The requests that must survive a dropped link, kept from their send until the server
// confirms them (by their answer or a receipt) and resent in send order after a reconnection.
#include <google/protobuf/message.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace Client {

class PacketCache {
public:
    struct CacheItem {
        int16_t packetID = 0;
        // The object as the sender gave it (resent as it is then), or the body as it was framed.
        std::shared_ptr<const google::protobuf::Message> packetObj;
        std::shared_ptr<const std::vector<uint8_t>> packetBytes;
    };

    void RegisterCachePackets(int16_t packetID, const std::vector<int16_t>& handlePacketIDs);
    bool IsCached(int16_t packetID) const { return _needCacheSet.count(packetID) != 0; }
    void TryCachePacket(int16_t packetID, std::shared_ptr<const google::protobuf::Message> packet);
    void TryCachePacket(int16_t packetID, std::shared_ptr<const std::vector<uint8_t>> packetBytes);
    void CachePacket(CacheItem item) { _cacheItems.push_back(std::move(item)); }
    // An answer confirms the oldest kept item of each request id it answers.
    void CheckHandlePacket(int16_t handlePacketID);
    // A receipt confirms the oldest kept item of its id.
    void ClearCacheByPacketID(int16_t packetID);
    void ClearCache() { _cacheItems.clear(); }
    const std::vector<CacheItem>& GetCacheItems() const { return _cacheItems; }

private:
    void _RemoveOldest(int16_t packetID);

    std::vector<CacheItem> _cacheItems;
    std::set<int16_t> _needCacheSet;
    std::map<int16_t, std::set<int16_t>> _handleMap;
};

}  // namespace Client
