#pragma once
// Encoding and decoding of message bodies. Every decode drops the fields the schema does not
// know, so a message that passes through the client is never sent on with them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace google::protobuf {
class Message;
}

namespace VantorEngine::Network {

// Replaces the message's contents with the decoded body; false (message cleared) when the
// bytes are not a well-formed body of the message's class.
bool TryParseMessage(google::protobuf::Message& message, const void* data, size_t size);
// As TryParseMessage; throws Platform::FormatException naming the class instead of returning false.
void ParseMessage(google::protobuf::Message& message, const void* data, size_t size);

// Appends the message's body.
void AppendMessage(const google::protobuf::Message& message, std::vector<uint8_t>& out);
std::string SerializeMessage(const google::protobuf::Message& message);

}  // namespace VantorEngine::Network
