#pragma once
// The protocol's message table as data: one row per message id.
#include <cstdint>
#include <span>

#include "network/messages/BuiltInHandler.h"
#include "network/messages/PacketMapping.h"

namespace VantorEngine::Network {

struct PacketTableRow {
    int16_t id;
    // The message class's default instance.
    const google::protobuf::Message& (*type)();
    WhoHandle side;
    BuiltInHandler handler;
};

std::span<const PacketTableRow> PacketTable();

}  // namespace VantorEngine::Network
