#pragma once
// The compiled protocol schema as one descriptor pool, for code that works by message name
// (the scripts' protocol-buffers module). Asking for it guarantees that every schema file is
// linked in and registered.
#include <vector>

namespace google::protobuf {
class DescriptorPool;
class FileDescriptor;
class MessageFactory;
}

namespace VantorEngine::Network {

const google::protobuf::DescriptorPool& ProtocolPool();
google::protobuf::MessageFactory& ProtocolFactory();
// The schema's files, in dependency order.
const std::vector<const google::protobuf::FileDescriptor*>& ProtocolFiles();

}  // namespace VantorEngine::Network
