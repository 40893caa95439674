#pragma once
// The three extension libraries the host opens: protocol buffers (over libprotobuf's
// reflection), binary structures (over string.pack) and LPeg (Debian's build).
#include "platform/lua/LuaApi.h"

namespace google::protobuf {
class DescriptorPool;
}

namespace Platform::Lua {

// "pb": pb.encode(typeName, table) -> bytes, pb.decode(typeName, bytes) -> table.
int OpenPb(lua_State* L);
// The pool message names are looked up in; the compiled classes' pool by default.
void SetPbPool(const google::protobuf::DescriptorPool* pool);
const google::protobuf::DescriptorPool* PbPool();

// "struct": struct.pack(fmt, ...), struct.unpack(fmt, s[, pos]), struct.size(fmt).
int OpenStruct(lua_State* L);

// "lpeg".
int OpenLpeg(lua_State* L);

}  // namespace Platform::Lua
