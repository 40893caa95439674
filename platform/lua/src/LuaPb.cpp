// The scripts' protocol-buffers module: Lua tables to and from wire bytes through libprotobuf's
// reflection, for any message type of the configured descriptor pool.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/message.h>

#include <memory>
#include <string>

#include "platform/lua/LuaCore.h"
#include "platform/lua/LuaExtensions.h"

namespace Platform::Lua {

namespace pb = google::protobuf;

namespace {

constexpr int kMaxDepth = 64;

const pb::DescriptorPool* g_pool = nullptr;

pb::DynamicMessageFactory& Factory() {
    static auto* f = new pb::DynamicMessageFactory();
    return *f;
}

const pb::Descriptor* FindType(lua_State* L, const char* fn) {
    const char* name = luaL_checkstring(L, 1);
    const pb::Descriptor* d = PbPool()->FindMessageTypeByName(name);
    if (!d) luaL_error(L, "%s: unknown message type '%s'", fn, name);
    return d;
}

std::unique_ptr<pb::Message> NewMessage(const pb::Descriptor* d) {
    // Compiled classes when the pool is theirs; dynamic messages otherwise.
    const pb::Message* proto = nullptr;
    if (d->file()->pool() == pb::DescriptorPool::generated_pool())
        proto = pb::MessageFactory::generated_factory()->GetPrototype(d);
    if (!proto) proto = Factory().GetPrototype(d);
    return std::unique_ptr<pb::Message>(proto->New());
}

lua_Integer CheckInteger(lua_State* L, int idx, const pb::FieldDescriptor* f) {
    int ok = 0;
    lua_Integer v = lua_type(L, idx) == LUA_TNUMBER ? lua_tointegerx(L, idx, &ok) : 0;
    if (!ok) luaL_error(L, "pb.encode: field '%s' expects an integer, got %s", f->full_name().c_str(), luaL_typename(L, idx));
    return v;
}

void CheckRange(lua_State* L, const pb::FieldDescriptor* f, lua_Integer v, lua_Integer lo, lua_Integer hi) {
    if (v < lo || v > hi) luaL_error(L, "pb.encode: value out of range for field '%s'", f->full_name().c_str());
}

void FillMessage(lua_State* L, int idx, pb::Message& msg, int depth);

// Sets (or adds, for repeated fields) the value at idx.
void SetValue(lua_State* L, int idx, pb::Message& msg, const pb::FieldDescriptor* f, int depth) {
    const pb::Reflection* r = msg.GetReflection();
    bool rep = f->is_repeated();
    switch (f->cpp_type()) {
        case pb::FieldDescriptor::CPPTYPE_INT32: {
            lua_Integer v = CheckInteger(L, idx, f);
            CheckRange(L, f, v, INT32_MIN, INT32_MAX);
            rep ? r->AddInt32(&msg, f, static_cast<int32_t>(v)) : r->SetInt32(&msg, f, static_cast<int32_t>(v));
            break;
        }
        case pb::FieldDescriptor::CPPTYPE_UINT32: {
            lua_Integer v = CheckInteger(L, idx, f);
            CheckRange(L, f, v, 0, UINT32_MAX);
            rep ? r->AddUInt32(&msg, f, static_cast<uint32_t>(v)) : r->SetUInt32(&msg, f, static_cast<uint32_t>(v));
            break;
        }
        case pb::FieldDescriptor::CPPTYPE_INT64: {
            lua_Integer v = CheckInteger(L, idx, f);
            rep ? r->AddInt64(&msg, f, v) : r->SetInt64(&msg, f, v);
            break;
        }
        case pb::FieldDescriptor::CPPTYPE_UINT64: {
            // Values above the signed range travel as their bit pattern.
            auto v = static_cast<uint64_t>(CheckInteger(L, idx, f));
            rep ? r->AddUInt64(&msg, f, v) : r->SetUInt64(&msg, f, v);
            break;
        }
        case pb::FieldDescriptor::CPPTYPE_DOUBLE:
        case pb::FieldDescriptor::CPPTYPE_FLOAT: {
            if (lua_type(L, idx) != LUA_TNUMBER)
                luaL_error(L, "pb.encode: field '%s' expects a number, got %s", f->full_name().c_str(), luaL_typename(L, idx));
            double v = lua_tonumber(L, idx);
            if (f->cpp_type() == pb::FieldDescriptor::CPPTYPE_DOUBLE)
                rep ? r->AddDouble(&msg, f, v) : r->SetDouble(&msg, f, v);
            else
                rep ? r->AddFloat(&msg, f, static_cast<float>(v)) : r->SetFloat(&msg, f, static_cast<float>(v));
            break;
        }
        case pb::FieldDescriptor::CPPTYPE_BOOL: {
            if (lua_type(L, idx) != LUA_TBOOLEAN)
                luaL_error(L, "pb.encode: field '%s' expects a boolean, got %s", f->full_name().c_str(), luaL_typename(L, idx));
            bool v = lua_toboolean(L, idx) != 0;
            rep ? r->AddBool(&msg, f, v) : r->SetBool(&msg, f, v);
            break;
        }
        case pb::FieldDescriptor::CPPTYPE_STRING: {
            if (lua_type(L, idx) != LUA_TSTRING && lua_type(L, idx) != LUA_TNUMBER)
                luaL_error(L, "pb.encode: field '%s' expects a string, got %s", f->full_name().c_str(), luaL_typename(L, idx));
            size_t n = 0;
            const char* s = lua_tolstring(L, idx, &n);
            std::string v(s, n);
            rep ? r->AddString(&msg, f, std::move(v)) : r->SetString(&msg, f, std::move(v));
            break;
        }
        case pb::FieldDescriptor::CPPTYPE_ENUM: {
            const pb::EnumValueDescriptor* e = nullptr;
            if (lua_type(L, idx) == LUA_TSTRING) {
                e = f->enum_type()->FindValueByName(lua_tostring(L, idx));
            } else {
                lua_Integer v = CheckInteger(L, idx, f);
                CheckRange(L, f, v, INT32_MIN, INT32_MAX);
                e = f->enum_type()->FindValueByNumber(static_cast<int>(v));
            }
            if (!e) luaL_error(L, "pb.encode: no such value of enum %s for field '%s'", f->enum_type()->full_name().c_str(), f->full_name().c_str());
            rep ? r->AddEnum(&msg, f, e) : r->SetEnum(&msg, f, e);
            break;
        }
        case pb::FieldDescriptor::CPPTYPE_MESSAGE: {
            if (lua_type(L, idx) != LUA_TTABLE)
                luaL_error(L, "pb.encode: field '%s' expects a table, got %s", f->full_name().c_str(), luaL_typename(L, idx));
            pb::Message* sub = rep ? r->AddMessage(&msg, f) : r->MutableMessage(&msg, f);
            FillMessage(L, idx, *sub, depth + 1);
            break;
        }
    }
}

void FillMessage(lua_State* L, int idx, pb::Message& msg, int depth) {
    if (depth > kMaxDepth) luaL_error(L, "pb.encode: message nesting deeper than %d", kMaxDepth);
    luaL_checkstack(L, 8, "pb.encode");
    idx = lua_absindex(L, idx);
    const pb::Descriptor* d = msg.GetDescriptor();
    lua_pushnil(L);
    while (lua_next(L, idx)) {
        // Keys that name no field are ignored, like fields unknown to the schema.
        const pb::FieldDescriptor* f =
            lua_type(L, -2) == LUA_TSTRING ? d->FindFieldByName(lua_tostring(L, -2)) : nullptr;
        if (f) {
            int value = lua_gettop(L);
            if (f->is_map()) {
                if (lua_type(L, value) != LUA_TTABLE) luaL_error(L, "pb.encode: map field '%s' expects a table", f->full_name().c_str());
                const pb::FieldDescriptor* kf = f->message_type()->map_key();
                const pb::FieldDescriptor* vf = f->message_type()->map_value();
                lua_pushnil(L);
                while (lua_next(L, value)) {
                    pb::Message* entry = msg.GetReflection()->AddMessage(&msg, f);
                    // A copy of the key: turning a number key into text in place would lose
                    // lua_next its place.
                    lua_pushvalue(L, -2);
                    SetValue(L, -1, *entry, kf, depth + 1);
                    lua_pop(L, 1);
                    SetValue(L, -1, *entry, vf, depth + 1);
                    lua_pop(L, 1);
                }
            } else if (f->is_repeated()) {
                if (lua_type(L, value) != LUA_TTABLE) luaL_error(L, "pb.encode: repeated field '%s' expects a table", f->full_name().c_str());
                lua_Integer n = static_cast<lua_Integer>(lua_rawlen(L, value));
                for (lua_Integer i = 1; i <= n; ++i) {
                    lua_rawgeti(L, value, i);
                    SetValue(L, -1, msg, f, depth);
                    lua_pop(L, 1);
                }
            } else {
                SetValue(L, value, msg, f, depth);
            }
        }
        lua_pop(L, 1);
    }
}

void PushMessage(lua_State* L, const pb::Message& msg, int depth);

void PushValue(lua_State* L, const pb::Message& msg, const pb::FieldDescriptor* f, int i, int depth) {
    const pb::Reflection* r = msg.GetReflection();
    bool rep = i >= 0;
    switch (f->cpp_type()) {
        case pb::FieldDescriptor::CPPTYPE_INT32:
            lua_pushinteger(L, rep ? r->GetRepeatedInt32(msg, f, i) : r->GetInt32(msg, f));
            break;
        case pb::FieldDescriptor::CPPTYPE_UINT32:
            lua_pushinteger(L, rep ? r->GetRepeatedUInt32(msg, f, i) : r->GetUInt32(msg, f));
            break;
        case pb::FieldDescriptor::CPPTYPE_INT64:
            lua_pushinteger(L, rep ? r->GetRepeatedInt64(msg, f, i) : r->GetInt64(msg, f));
            break;
        case pb::FieldDescriptor::CPPTYPE_UINT64:
            lua_pushinteger(L, static_cast<lua_Integer>(rep ? r->GetRepeatedUInt64(msg, f, i) : r->GetUInt64(msg, f)));
            break;
        case pb::FieldDescriptor::CPPTYPE_DOUBLE:
            lua_pushnumber(L, rep ? r->GetRepeatedDouble(msg, f, i) : r->GetDouble(msg, f));
            break;
        case pb::FieldDescriptor::CPPTYPE_FLOAT:
            lua_pushnumber(L, rep ? r->GetRepeatedFloat(msg, f, i) : r->GetFloat(msg, f));
            break;
        case pb::FieldDescriptor::CPPTYPE_BOOL:
            lua_pushboolean(L, rep ? r->GetRepeatedBool(msg, f, i) : r->GetBool(msg, f));
            break;
        case pb::FieldDescriptor::CPPTYPE_STRING: {
            std::string s = rep ? r->GetRepeatedString(msg, f, i) : r->GetString(msg, f);
            lua_pushlstring(L, s.data(), s.size());
            break;
        }
        case pb::FieldDescriptor::CPPTYPE_ENUM:
            lua_pushinteger(L, rep ? r->GetRepeatedEnumValue(msg, f, i) : r->GetEnumValue(msg, f));
            break;
        case pb::FieldDescriptor::CPPTYPE_MESSAGE:
            PushMessage(L, rep ? r->GetRepeatedMessage(msg, f, i) : r->GetMessage(msg, f), depth + 1);
            break;
    }
}

void PushMessage(lua_State* L, const pb::Message& msg, int depth) {
    if (depth > kMaxDepth) luaL_error(L, "pb.decode: message nesting deeper than %d", kMaxDepth);
    luaL_checkstack(L, 8, "pb.decode");
    const pb::Descriptor* d = msg.GetDescriptor();
    const pb::Reflection* r = msg.GetReflection();
    lua_createtable(L, 0, d->field_count());
    for (int k = 0; k < d->field_count(); ++k) {
        const pb::FieldDescriptor* f = d->field(k);
        if (f->is_map()) {
            lua_newtable(L);
            for (int i = 0, n = r->FieldSize(msg, f); i < n; ++i) {
                const pb::Message& entry = r->GetRepeatedMessage(msg, f, i);
                PushValue(L, entry, entry.GetDescriptor()->map_key(), -1, depth + 1);
                PushValue(L, entry, entry.GetDescriptor()->map_value(), -1, depth + 1);
                lua_rawset(L, -3);
            }
        } else if (f->is_repeated()) {
            // Repeated fields are always tables, so scripts can take their length.
            int n = r->FieldSize(msg, f);
            lua_createtable(L, n, 0);
            for (int i = 0; i < n; ++i) {
                PushValue(L, msg, f, i, depth);
                lua_rawseti(L, -2, i + 1);
            }
        } else if (r->HasField(msg, f)) {
            PushValue(L, msg, f, -1, depth);
        } else {
            continue;
        }
        lua_setfield(L, -2, f->name().c_str());
    }
}

int Encode(lua_State* L) {
    const pb::Descriptor* d = FindType(L, "pb.encode");
    luaL_checktype(L, 2, LUA_TTABLE);
    std::unique_ptr<pb::Message> msg = NewMessage(d);
    FillMessage(L, 2, *msg, 0);
    if (!msg->IsInitialized())
        luaL_error(L, "pb.encode: %s is missing required fields: %s", d->full_name().c_str(),
                   msg->InitializationErrorString().c_str());
    std::string out;
    if (!msg->SerializeToString(&out)) luaL_error(L, "pb.encode: cannot serialise %s", d->full_name().c_str());
    lua_pushlstring(L, out.data(), out.size());
    return 1;
}

int Decode(lua_State* L) {
    const pb::Descriptor* d = FindType(L, "pb.decode");
    size_t n = 0;
    const char* bytes = luaL_checklstring(L, 2, &n);
    std::unique_ptr<pb::Message> msg = NewMessage(d);
    if (n > static_cast<size_t>(INT32_MAX) || !msg->ParseFromArray(bytes, static_cast<int>(n)))
        luaL_error(L, "pb.decode: bytes are not a valid %s", d->full_name().c_str());
    msg->DiscardUnknownFields();
    PushMessage(L, *msg, 0);
    return 1;
}

}  // namespace

void SetPbPool(const pb::DescriptorPool* pool) { g_pool = pool; }

const pb::DescriptorPool* PbPool() { return g_pool ? g_pool : pb::DescriptorPool::generated_pool(); }

int OpenPb(lua_State* L) {
    lua_createtable(L, 0, 2);
    PushFunction(L, Encode);
    lua_setfield(L, -2, "encode");
    PushFunction(L, Decode);
    lua_setfield(L, -2, "decode");
    return 1;
}

}  // namespace Platform::Lua
