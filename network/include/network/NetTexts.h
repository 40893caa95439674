/*
 * Holds the wording of log lines as compile-time strings, so call sites share one copy of each
 * text and carry no literals of their own. Numbered placeholders such as {0} and {1} stand for
 * arguments by position, so a changed placeholder has to be matched wherever the text is filled
 * in. Texts without a placeholder are complete as they stand or are a prefix for what follows.
 */
#pragma once
// Log texts of the network manager, its connection states and its handlers.
namespace Client::NetTexts {

inline constexpr const char* InitOk = "NetWork: init ok";
inline constexpr const char* Release = "NetWork: release";
inline constexpr const char* NoDefaultKeys = "NetWork: no default codec settings, the network stays off";
inline constexpr const char* DefaultKeysUnusable = "NetWork: the default codec settings cannot be used: {0}";
// Ends in a separator and has no placeholder, so details have to be appended; passed as format
// arguments they would have no place to appear.
inline constexpr const char* HandlePacket = "===========<< _HandlePacket : ";
inline constexpr const char* SendProtoPacket = "===========>> SendProtoPacket : ";
inline constexpr const char* SendProtoBytes = "===========>> SendProtoBytes : ";
inline constexpr const char* LuaHandlerNotFound = "NetWork: Lua main handler not found";
inline constexpr const char* LuaHandlerFailed = "NetWork: Lua main handler failed, packetID:{0}, {1}";
inline constexpr const char* UnregisteredPacket = "NetWork: unregistered packet, packetID:{0}";
// The line break splits one log entry over two lines, which matters to anything that reads the log
// line by line.
inline constexpr const char* HandleDeserializeFail = "NetWork: _HandlePacket(), protobuff deserialize fail:{0}\n{1}";
inline constexpr const char* PacketDeserializeFail = "NetWork: packet deserialize fail, packetID:{0}";
inline constexpr const char* NoBuiltInHandler = "NetWork: no built-in handler for packet id {0}";
// Belongs to a head that cannot describe a frame: a length of 5, for example, is less than the
// 8-byte head itself. The next frame's start is then unknown, so skipping ahead is impossible.
inline constexpr const char* BrokenStream =
    "NetWork: broken frame head, packetID:{0}, length:{1}; the connection is closed";
// Carries no id because a class outside the message table has none; PacketMapping::GetPacketID
// gives -1 for it.
inline constexpr const char* CannotSendUnregistered = "NetWork: can not send unregistered packet";
inline constexpr const char* SendProtoPacketFail = "NetWork: SendProtoPacket(), packet serialize fail, packetID:{0}";
inline constexpr const char* SendProtoBytesFail = "NetWork: SendProtoBytes(), packet serialize fail, packetID:{0}";
inline constexpr const char* ConnectFail = "NetWork: Connect fail, {0}";
inline constexpr const char* ConnectAsyncFail = "NetWork: connnect async fail, {0}";
inline constexpr const char* EndConnectAsyncFail = "NetWork: end connnect async fail, {0}";
inline constexpr const char* Disconnect = "NetWork: disconnect, userDisconnect == {0}";
inline constexpr const char* ConnectionLost = "NetWork: connection lost, NetManager:OnDisconnect() called";
inline constexpr const char* Close = "NetWork: close";
inline constexpr const char* ReconnectFinish =
    "NetWork: reconnect finish, NetManager:OnReconnectFinish() called, code = {0}";
// Both placeholders take character counts, so the secret itself stays out of the log. Counts of 16
// and 12 would point to the vector, which must have 16.
inline constexpr const char* SessionKeyUnusable =
    "NetWork: the session key cannot be used ({0} and {1} characters), no codec installed";

inline constexpr const char* SdkLogin = "SDK Login platform {0}";
inline constexpr const char* SdkLoginUrl = "SDK Login account {0}, login server url {1}";
inline constexpr const char* LoginTemplateFail = "NetWork: the login url template cannot be filled: {0}";
inline constexpr const char* LoginIgnored = "NetWork: login ignored in state {0}";
inline constexpr const char* LoginEventIgnored = "NetWork: login server event ignored in state {0}";
inline constexpr const char* LoginFinish = "NetWork: login finish code:{0}";
// The order is user, zone, server; swapped arguments would still format but be mislabelled.
inline constexpr const char* ReportConfig = "Set Report Config userId : {0} zoneId : {1} serverId : {2}";
inline constexpr const char* SdkBind = "SDK Bind";
inline constexpr const char* Logout = "Logout";
inline constexpr const char* SdkLogout = "SDK Logout";
inline constexpr const char* LoginAnswerUnusable = "NetWork: login server answer unusable: {0}";

inline constexpr const char* LoginServerUrl = "login server url: {0}";
inline constexpr const char* TryReconnect = "try reconnect({0})";
inline constexpr const char* CreateStateFailed = "NetFSM";

inline constexpr const char* ReSendPacket = "===========>> ReSendPacket : ";
inline constexpr const char* WaitingHelperMissing = "[PacketMatchWaiting._GetWaitingHelper]WaitingHelper can not be obtained.";

// A frame head stores its id as int16, so a value such as 40000 cannot name a message.
inline constexpr const char* ReceiptIdOutOfRange = "NetWork: receipt for message id {0} ignored, not a message id";

}  // namespace Client::NetTexts
