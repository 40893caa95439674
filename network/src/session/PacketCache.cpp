/*
 * Holds packets with registered IDs and drops them again when a packet that handles them arrives.
 * RegisterCachePackets fills both the set of IDs and the reverse map, TryCachePacket stores a
 * message object or raw bytes, and CheckHandlePacket follows the map to discard entries.
 */
#include "network/session/PacketCache.h"

#include <algorithm>

#include "engine/Console.h"

namespace Client {

void PacketCache::RegisterCachePackets(int16_t packetID, const std::vector<int16_t>& handlePacketIDs) {
    if (handlePacketIDs.empty()) return;
    // A second registration is refused whole, so handlers cannot be added to an ID later.
    if (_needCacheSet.count(packetID) != 0) {
        VantorEngine::Console::LogDesinerError(
            Platform::Format("Network:RegisterCachePackets packet already register,packetID = {0}", packetID));
        return;
    }
    _needCacheSet.insert(packetID);
    // Inverted for look-up by arriving ID: packet 5 with handlers 20 and 21 lands in the sets of
    // both.
    for (int16_t handle : handlePacketIDs) _handleMap[handle].insert(packetID);
}

void PacketCache::TryCachePacket(int16_t packetID, std::shared_ptr<const google::protobuf::Message> packet) {
    if (IsCached(packetID)) CachePacket({packetID, std::move(packet), nullptr});
}

void PacketCache::TryCachePacket(int16_t packetID, std::shared_ptr<const std::vector<uint8_t>> packetBytes) {
    if (IsCached(packetID)) CachePacket({packetID, nullptr, std::move(packetBytes)});
}

void PacketCache::_RemoveOldest(int16_t packetID) {
    // Erases the first match only: with IDs 5, 8, 5 stored, removing 5 leaves 8, 5.
    auto it = std::find_if(_cacheItems.begin(), _cacheItems.end(),
                           [packetID](const CacheItem& item) { return item.packetID == packetID; });
    if (it != _cacheItems.end()) _cacheItems.erase(it);
}

void PacketCache::CheckHandlePacket(int16_t handlePacketID) {
    auto it = _handleMap.find(handlePacketID);
    if (it == _handleMap.end()) return;
    for (int16_t packetID : it->second) _RemoveOldest(packetID);
}

void PacketCache::ClearCacheByPacketID(int16_t packetID) {
    if (IsCached(packetID)) _RemoveOldest(packetID);
}

}  // namespace Client
