// Writes the seeds of lua_pb_fuzz from readable messages: each source file names a message type
// on its first line ("# TypeName") and holds the message in protobuf text form; the seed is the
// byte that picks the type followed by the message's wire bytes (with --bare, the wire bytes
// alone, for targets that read one type).
//   fuzz_pb_seeds [--bare] <output folder> <source>...
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include <google/protobuf/message.h>
#include <google/protobuf/text_format.h>

#include "ProtocolTypes.h"

int main(int argc, char** argv) {
    const bool bare = argc > 1 && std::string(argv[1]) == "--bare";
    const int first = bare ? 2 : 1;
    if (argc < first + 2) {
        std::cerr << "usage: fuzz_pb_seeds [--bare] <output folder> <source>...\n";
        return 2;
    }
    const std::filesystem::path out = argv[first];
    std::filesystem::create_directories(out);
    for (int i = first + 1; i < argc; ++i) {
        std::ifstream in(argv[i]);
        std::string head;
        std::getline(in, head);
        std::stringstream text;
        text << in.rdbuf();
        const std::string name = head.rfind("# ", 0) == 0 ? head.substr(2) : "";
        const int pick = Fuzz::ProtocolTypeByte(name);
        if (pick < 0) {
            std::cerr << argv[i] << ": the first line does not name a message type of the protocol\n";
            return 1;
        }
        std::unique_ptr<google::protobuf::Message> message(
            VantorEngine::Network::ProtocolFactory().GetPrototype(Fuzz::ProtocolTypes()[pick])->New());
        // Seeds may leave required fields out on purpose.
        google::protobuf::TextFormat::Parser parser;
        parser.AllowPartialMessage(true);
        if (!parser.ParseFromString(text.str(), message.get())) {
            std::cerr << argv[i] << ": not a " << name << " in text form\n";
            return 1;
        }
        std::string bytes = bare ? std::string() : std::string(1, static_cast<char>(pick));
        bytes += message->SerializePartialAsString();
        std::ofstream(out / std::filesystem::path(argv[i]).stem(), std::ios::binary) << bytes;
    }
    return 0;
}
