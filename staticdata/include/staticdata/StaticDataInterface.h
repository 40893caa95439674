#pragma once
// The one entry to the read cycle of binary.raw: BeginRead, one lookup, the record's read (or
// typed reads), EndRead. Every step runs in a guard that turns a failure into a closed file,
// an error line with the stack, and a neutral result.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "staticdata/BinaryFileReader.h"
#include "staticdata/TypeInfo.h"

namespace StaticData {

class StaticDataInterface {
public:
    static void BeginRead(bool check);
    static bool ReadConfig(std::string_view typeName);
    static bool ReadTemplate(std::string_view typeName, int32_t id);
    static void Read(BinaryFileReader& reader, std::shared_ptr<IStaticData>& obj, std::string_view typeName);
    static void EndRead();

    static bool ReadBoolean();
    static uint8_t ReadByte();
    static char16_t ReadChar();
    static Decimal ReadDecimal();
    static double ReadDouble();
    static int16_t ReadInt16();
    static int32_t ReadInt32();
    static int64_t ReadInt64();
    static int8_t ReadSByte();
    static float ReadSingle();
    static std::string ReadString();
    static uint16_t ReadUInt16();
    static uint32_t ReadUInt32();
    static uint64_t ReadUInt64();

    // The reader of the process, made on first use with the facade's path of that moment.
    static BinaryFileReader& GetReader();
    // The IDs of a template type in file order, from the header in memory only.
    static std::optional<std::vector<int32_t>> FindTemplateIDs(std::string_view typeName);
    static bool UseBinary();
    static bool IsLuaWeakReference();

    static bool CheckError();
    static bool IsCycleOpen();
    // Drops the reader and the cycle state; the next use makes a new reader.
    static void ResetForTests();
};

}  // namespace StaticData
