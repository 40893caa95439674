/*
 * Format strings whose placeholders are filled by position, so a change in their number or order
 * must be matched where each one is logged.
 */
#pragma once
// The log texts of the transport and the frame codec.
namespace VantorEngine::Network::Texts {

// NetAdaptorTCP.cpp passes one value: here the failed call with its errno text, for
// BeginConnectFail an exception message, and for RecvFail and FlushFail the errno text alone.
inline constexpr const char* CloseFail = "NetWork: Close fail, {0}";
inline constexpr const char* BeginConnectFail = "NetWork: BeginConnect fail, {0}";
inline constexpr const char* RecvFail = "NetWork: Recv fail, {0}";
inline constexpr const char* FlushFail = "NetWork: Flush fail, {0}";

inline constexpr const char* DecodeFail = "Network: decode fail, {0}";
inline constexpr const char* EncodeFail = "Network: encode fail, {0}";

inline constexpr const char* SerializeFail = "NetWork: Serialize(),protobuff serialize fail:{0}\n{1}";
inline constexpr const char* PacketTooBig =
    "NetWork: Deserialize(), packet is to big, packetID:{0}, length:{1}, limit:{2}";
inline constexpr const char* DeserializeFail = "NetWork: Deserialize(), protobuff deserialize fail:{0}\n{1}";
inline constexpr const char* BadFrameHead =
    "NetWork: Deserialize(), bad frame head, packetID:{0}, length:{1}; the stream cannot be read further";

}  // namespace VantorEngine::Network::Texts
