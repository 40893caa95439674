#pragma once
// Log texts of the message table and the body codec.

namespace VantorEngine::Network::MessagesTexts {

inline constexpr const char* DuplicatePacketId =
    "PacketMapping: already have packet id {0} in packet info map, add fail";
inline constexpr const char* BodyParseFailed = "cannot decode a body of {0} ({1} bytes)";
inline constexpr const char* BodySerializeFailed = "cannot encode a body of {0}";

}  // namespace VantorEngine::Network::MessagesTexts
