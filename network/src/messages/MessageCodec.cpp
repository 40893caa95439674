/*
 * Converts protobuf messages to and from bytes, using the partial calls both ways so that a
 * missing required field is no failure. TryParseMessage reports a bad body as false, ParseMessage
 * turns that into an exception, and both serializers throw.
 */
#include "network/messages/MessageCodec.h"

#include <google/protobuf/message.h>

#include <climits>

#include "network/messages/MessagesTexts.h"
#include "platform/Exception.h"
#include "platform/Format.h"

namespace VantorEngine::Network {

bool TryParseMessage(google::protobuf::Message& message, const void* data, size_t size) {
    // Protobuf takes the length as an int, so a larger size would be mangled by the cast below. A
    // null pointer is accepted only with size 0, an empty body.
    if (size > static_cast<size_t>(INT_MAX) || (data == nullptr && size != 0)) {
        message.Clear();
        return false;
    }
    // Partial: required fields exist only in the sample records, and a missing one is not a
    // malformed body.
    if (!message.ParsePartialFromArray(data, static_cast<int>(size))) {
        message.Clear();
        return false;
    }
    // Fields this build does not know would otherwise be kept and written out again on
    // serializing.
    message.DiscardUnknownFields();
    return true;
}

void ParseMessage(google::protobuf::Message& message, const void* data, size_t size) {
    if (!TryParseMessage(message, data, size)) {
        throw Platform::FormatException(
            Platform::Format(MessagesTexts::BodyParseFailed, message.GetTypeName(), size));
    }
}

void AppendMessage(const google::protobuf::Message& message, std::vector<uint8_t>& out) {
    size_t size = message.ByteSizeLong();
    size_t start = out.size();
    // The body goes behind the bytes already there: 4 existing bytes and a body of 10 give 14. A
    // failure shrinks the buffer back to 4.
    out.resize(start + size);
    if (size != 0 && !message.SerializePartialToArray(out.data() + start, static_cast<int>(size))) {
        out.resize(start);
        throw Platform::FormatException(
            Platform::Format(MessagesTexts::BodySerializeFailed, message.GetTypeName()));
    }
}

std::string SerializeMessage(const google::protobuf::Message& message) {
    std::string out;
    if (!message.SerializePartialToString(&out)) {
        throw Platform::FormatException(
            Platform::Format(MessagesTexts::BodySerializeFailed, message.GetTypeName()));
    }
    return out;
}

}  // namespace VantorEngine::Network
