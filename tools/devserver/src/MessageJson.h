#pragma once
// Messages as JSON objects with the schema's field names, both ways.
#include <google/protobuf/message.h>

#include <nlohmann/json.hpp>
#include <string>

namespace DevServer {

nlohmann::json MessageToJson(const google::protobuf::Message& message);
// Fills `message` from JSON text; false with the parser's reason in `error`.
bool MessageFromJson(const std::string& json, google::protobuf::Message& message, std::string& error);

}  // namespace DevServer
