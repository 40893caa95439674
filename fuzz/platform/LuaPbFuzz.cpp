// Wire bytes through the scripts' pb.decode in a Lua state with the protocol's descriptors; a
// table that decodes is handed to pb.encode. The first byte picks the message type. Beyond not
// crashing: every decoded table encodes, and the encoded bytes hold the message the input held
// (unknown fields aside, which decoding drops).
#include <cstdint>
#include <memory>
#include <string>

#include <google/protobuf/message.h>
#include <google/protobuf/stubs/logging.h>
#include <google/protobuf/util/field_comparator.h>
#include <google/protobuf/util/message_differencer.h>

#include "FuzzCheck.h"
#include "ProtocolTypes.h"
#include "network/messages/ProtocolSchema.h"
#include "platform/EngineConsole.h"
#include "platform/lua/LuaExtensions.h"
#include "platform/lua/LuaState.h"

namespace pb = google::protobuf;

namespace {

constexpr const char* kScript = R"(
local pb = require 'pb'
function fuzz_roundtrip(name, bytes)
    local ok, t = pcall(pb.decode, name, bytes)
    if not ok then return nil end
    return pb.encode(name, t)
end
)";

Platform::Lua::LuaState* g_state = nullptr;

std::unique_ptr<pb::Message> Parse(const pb::Descriptor* type, const std::string& bytes) {
    std::unique_ptr<pb::Message> m(VantorEngine::Network::ProtocolFactory().GetPrototype(type)->New());
    if (!m->ParseFromString(bytes)) return nullptr;
    m->DiscardUnknownFields();
    return m;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Platform::EngineConsole::SetEnabled(false);
    // libprotobuf would print a line for every message that lacks required fields.
    google::protobuf::SetLogHandler(nullptr);
    Platform::Lua::SetPbPool(&VantorEngine::Network::ProtocolPool());
    g_state = new Platform::Lua::LuaState();
    g_state->OpenLibrary("pb", Platform::Lua::OpenPb);
    g_state->DoString(kScript, "fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const pb::Descriptor* type = Fuzz::ProtocolType(data[0]);
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);

    lua_State* L = g_state->L();
    const int top = lua_gettop(L);
    lua_getglobal(L, "fuzz_roundtrip");
    lua_pushstring(L, type->full_name().c_str());
    lua_pushlstring(L, input.data(), input.size());
    if (lua_pcall(L, 2, 1, 0) != LUA_OK) Fuzz::Broken("a decoded table does not encode", lua_tostring(L, -1));
    const bool decoded = !lua_isnil(L, -1);
    std::string encoded;
    if (decoded) {
        size_t n = 0;
        const char* s = lua_tolstring(L, -1, &n);
        encoded.assign(s, n);
    }
    lua_settop(L, top);
    // What this input made is freed before the next, so the fuzzer's leak check (which runs
    // whenever an input leaves more allocations than frees) sees a balanced run.
    lua_gc(L, LUA_GCCOLLECT, 0);

    std::unique_ptr<pb::Message> original = Parse(type, input);
    Fuzz::Check(decoded == (original != nullptr), "pb.decode and the compiled class disagree on the bytes",
                type->full_name());
    if (!decoded) return 0;
    std::unique_ptr<pb::Message> back = Parse(type, encoded);
    Fuzz::Check(back != nullptr, "pb.encode wrote bytes that do not parse", type->full_name());

    pb::util::DefaultFieldComparator comparator;
    comparator.set_treat_nan_as_equal(true);
    pb::util::MessageDifferencer differ;
    differ.set_field_comparator(&comparator);
    std::string report;
    differ.ReportDifferencesToString(&report);
    Fuzz::Check(differ.Compare(*original, *back), "a message changed through pb.decode and pb.encode", report);
    return 0;
}
