// Bytes as the login server's answer: a JSON object whose "server" is a JSON text of its own.
// Beyond not crashing: the session keeps what a plain reading of the answer gives (only an
// answer with code 200 replaces the server data; a port or id that is no 32-bit number reads
// as 0), and an answer that is refused, or no answer at all, leaves the server data as it was.
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "network/NetManager.h"
#include "platform/EngineConsole.h"

using Client::NetManager;
using Client::ServerData;
using nlohmann::json;

namespace {

struct Reading {
    bool replaces = false;
    ServerData data;
};

std::string Text(const json& doc, const char* name) {
    auto it = doc.find(name);
    return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
}

int32_t Number32(const json& doc, const char* name) {
    auto it = doc.find(name);
    if (it == doc.end()) return 0;
    if (it->is_number_unsigned()) return it->get<uint64_t>() <= INT32_MAX ? static_cast<int32_t>(it->get<uint64_t>()) : 0;
    if (!it->is_number_integer()) return 0;
    const int64_t v = it->get<int64_t>();
    return v >= INT32_MIN && v <= INT32_MAX ? static_cast<int32_t>(v) : 0;
}

Reading Read(const std::string& text) {
    Reading r;
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return r;
    auto code = doc.find("code");
    if (code == doc.end() || !code->is_number_integer()) return r;
    if (code->is_number_unsigned() ? code->get<uint64_t>() != 200 : code->get<int64_t>() != 200) return r;
    r.replaces = true;
    const json server = json::parse(Text(doc, "server"), nullptr, false);
    if (server.is_discarded() || !server.is_object()) return r;
    r.data.host = Text(server, "host");
    r.data.port = Number32(server, "port");
    r.data.serverId = Number32(server, "serverId");
    r.data.version = Text(server, "version");
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Platform::EngineConsole::SetEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Never started: no state machine, so no answer leads to a connection.
    static NetManager* net = new NetManager();
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto kept = std::make_shared<ServerData>(ServerData{"kept.example", 7, 3, "v0"});

    net->curServerData = kept;
    net->OnLoginServerResult(false, text);
    Fuzz::Check(net->curServerData == kept, "a missing answer changed the server data");

    const Reading want = Read(text);
    net->OnLoginServerResult(true, text);
    if (!want.replaces) {
        Fuzz::Check(net->curServerData == kept, "a refused answer changed the server data");
        return 0;
    }
    Fuzz::Check(net->curServerData && net->curServerData != kept, "an answer with code 200 kept the old server data");
    const ServerData& got = *net->curServerData;
    Fuzz::Check(got.host == want.data.host && got.version == want.data.version, "the host or version differs",
                got.host + " " + got.version);
    Fuzz::Check(got.port == want.data.port, "the port differs", std::to_string(got.port));
    Fuzz::Check(got.serverId == want.data.serverId, "the server id differs", std::to_string(got.serverId));
    return 0;
}
