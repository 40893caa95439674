/*
 * Exposes the static data reading calls and the InternationalText value type to Lua scripts. The
 * reading calls go into a static library table, so a script calls them without a reader object,
 * while InternationalText becomes a class that scripts can construct. The names given as strings
 * are what scripts depend on.
 */
#include "staticdata/lua/StaticDataLua.h"

#include "staticdata/StaticDataInterface.h"
#include "staticdata/ValueTypes.h"

namespace StaticData {

void RegisterLua(Platform::Lua::Registrar& r) {
    using SDI = StaticDataInterface;
    // ReadChar goes through a lambda that casts the character to int, so a script receives its
    // numeric code and not a string.
    r.StaticLib("StaticDataInterface")
        .Function("BeginRead", &SDI::BeginRead)
        .Function("ReadConfig", &SDI::ReadConfig)
        .Function("ReadTemplate", &SDI::ReadTemplate)
        .Function("EndRead", &SDI::EndRead)
        .Function("ReadBoolean", &SDI::ReadBoolean)
        .Function("ReadByte", &SDI::ReadByte)
        .Function("ReadChar", [] { return static_cast<int>(SDI::ReadChar()); })
        .Function("ReadDouble", &SDI::ReadDouble)
        .Function("ReadInt16", &SDI::ReadInt16)
        .Function("ReadInt32", &SDI::ReadInt32)
        .Function("ReadInt64", &SDI::ReadInt64)
        .Function("ReadSByte", &SDI::ReadSByte)
        .Function("ReadSingle", &SDI::ReadSingle)
        .Function("ReadString", &SDI::ReadString)
        .Function("ReadUInt16", &SDI::ReadUInt16)
        .Function("ReadUInt32", &SDI::ReadUInt32)
        .Function("ReadUInt64", &SDI::ReadUInt64)
        // The IDs as an array, nil for a type without templates.
        .Function("FindTemplateIDs", &SDI::FindTemplateIDs)
        .Function("UseBinary", &SDI::UseBinary)
        .Function("IsLuaWeakReference", &SDI::IsLuaWeakReference)
        .Function("CheckError", &SDI::CheckError)
        .End();

    // ToString is bound twice: as a method that scripts call by name, and as the class's own
    // string conversion.
    r.Class<InternationalText>("InternationalText")
        .Constructor<>()
        .Constructor<int32_t>()
        .Field("ID", &InternationalText::ID)
        .Method("ToString", &InternationalText::ToString)
        .ToString(&InternationalText::ToString)
        .End();
}

}  // namespace StaticData
