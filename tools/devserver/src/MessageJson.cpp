/*
 * Converts protobuf messages to JSON and back with the library's own printer and parser; printing
 * falls back to an empty object on failure, while parsing reports the reason.
 */
#include "MessageJson.h"

#include <google/protobuf/util/json_util.h>

namespace DevServer {

nlohmann::json MessageToJson(const google::protobuf::Message& message) {
    google::protobuf::util::JsonPrintOptions options;
    // The printer's default is lowerCamelCase, which would turn a field role_id into roleId.
    options.preserve_proto_field_names = true;
    std::string text;
    if (!google::protobuf::util::MessageToJsonString(message, &text, options).ok()) {
        return nlohmann::json::object();
    }
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    return doc.is_discarded() ? nlohmann::json::object() : doc;
}

bool MessageFromJson(const std::string& json, google::protobuf::Message& message, std::string& error) {
    google::protobuf::util::JsonParseOptions options;
    // Empty text stands for a message with no fields set. The default options refuse unknown field
    // names, so a misspelt field is an error.
    auto status = google::protobuf::util::JsonStringToMessage(json.empty() ? "{}" : json, &message, options);
    if (!status.ok()) {
        error = std::string(status.message());
        return false;
    }
    return true;
}

}  // namespace DevServer
