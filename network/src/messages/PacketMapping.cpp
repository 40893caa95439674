/*
 * Keeps the process-wide registry that links packet ids, message types and handlers. Init walks
 * the packet table and passes each row to AddPacket, which fills one map from id to PacketInfo and
 * another from descriptor to id. The lookups only read these maps and answer an unknown key with a
 * fallback. No lock guards the maps, so registration has to be finished before other threads look
 * anything up.
 */
#include "network/messages/PacketMapping.h"

#include <google/protobuf/message.h>

#include <unordered_map>

#include "engine/Console.h"
#include "network/messages/MessagesTexts.h"
#include "network/messages/PacketTable.h"

namespace VantorEngine::Network {
namespace {

// A function-local static is built on first use, so the map is ready even if something registers
// during static initialization.
std::map<int16_t, PacketInfo>& InfoMap() {
    static std::map<int16_t, PacketInfo> map;
    return map;
}

std::unordered_map<const google::protobuf::Descriptor*, int16_t>& TypeMap() {
    static std::unordered_map<const google::protobuf::Descriptor*, int16_t> map;
    return map;
}

const PacketInfo* Find(int16_t packetID) {
    auto it = InfoMap().find(packetID);
    return it == InfoMap().end() ? nullptr : &it->second;
}

}  // namespace

void PacketMapping::Init(const HandlerFactory& handlerFactory) {
    for (const PacketTableRow& row : PacketTable()) {
        const google::protobuf::Message* type = &row.type();
        // The table hands out a default instance that lives as long as the program, so capturing
        // its address is enough. New makes an empty message of the same concrete type.
        InstanceFunc factory = [type] {
            return std::unique_ptr<google::protobuf::Message>(type->New());
        };
        std::shared_ptr<IPacketHandler> handler;
        // Without a factory, or with slot None, the packet is still registered with its type and
        // side, but its handler is null.
        if (handlerFactory && row.handler != BuiltInHandler::None) handler = handlerFactory(row.handler);
        AddPacket(row.id, type, std::move(factory), std::move(handler), row.side, row.handler);
    }
}

void PacketMapping::AddPacket(int16_t packetID, const google::protobuf::Message* packetType,
                              InstanceFunc instanceFunc, std::shared_ptr<IPacketHandler> handler,
                              WhoHandle whoHandle, BuiltInHandler handlerSlot) {
    // The first registration of an id wins. Running Init a second time would log every row and
    // leave the maps as they were.
    if (InfoMap().count(packetID) != 0) {
        Console::LogError(MessagesTexts::DuplicatePacketId, packetID);
        return;
    }
    if (!instanceFunc && packetType != nullptr) {
        instanceFunc = [packetType] {
            return std::unique_ptr<google::protobuf::Message>(packetType->New());
        };
    }
    PacketInfo info;
    info.handler = std::move(handler);
    info.type = packetType;
    info.instanceFunc = std::move(instanceFunc);
    info.isLuaHandle = whoHandle;
    info.handlerSlot = handlerSlot;
    InfoMap().emplace(packetID, std::move(info));
    if (packetType != nullptr) {
        // emplace keeps an existing entry, so a type registered under two ids is reported with the
        // first one.
        TypeMap().emplace(packetType->GetDescriptor(), packetID);
    }
}

int16_t PacketMapping::GetPacketID(const google::protobuf::Descriptor* type) {
    auto it = TypeMap().find(type);
    // An unregistered type gives -1, so that number cannot serve as a real packet id.
    return it == TypeMap().end() ? int16_t(-1) : it->second;
}

int16_t PacketMapping::GetPacketID(const google::protobuf::Message& packet) {
    return GetPacketID(packet.GetDescriptor());
}

WhoHandle PacketMapping::GetWhoHandle(int16_t packetID) {
    const PacketInfo* info = Find(packetID);
    return info ? info->isLuaHandle : WhoHandle::BOTH;
}

std::unique_ptr<google::protobuf::Message> PacketMapping::GetNewPacket(int16_t packetID) {
    const PacketInfo* info = Find(packetID);
    // Covers both an unknown id and a packet registered without type or factory.
    if (info == nullptr || !info->instanceFunc) {
        return nullptr;
    }
    return info->instanceFunc();
}

std::shared_ptr<IPacketHandler> PacketMapping::GetHandler(int16_t packetID) {
    const PacketInfo* info = Find(packetID);
    return info ? info->handler : nullptr;
}

BuiltInHandler PacketMapping::GetHandlerSlot(int16_t packetID) {
    const PacketInfo* info = Find(packetID);
    return info ? info->handlerSlot : BuiltInHandler::None;
}

const std::map<int16_t, PacketInfo>& PacketMapping::PacketInfoMap() {
    return InfoMap();
}

void PacketMapping::ResetForTests() {
    // Both maps are cleared together, or a type could still resolve to an id that no longer has an
    // entry.
    InfoMap().clear();
    TypeMap().clear();
}

}  // namespace VantorEngine::Network
