#pragma once
// The reader of binary.raw: parses the type and title tables once, then opens the file for
// each read cycle, seeks to one record and offers the typed little-endian reads.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "staticdata/ValueTypes.h"

namespace StaticData {

struct BinaryFileTitle {
    int32_t Category = 0;
    int32_t ID = 0;
    int32_t Length = 0;

    static const BinaryFileTitle None;

    bool operator==(const BinaryFileTitle&) const = default;
    bool Equals(const BinaryFileTitle& other) const { return *this == other; }
    size_t GetHashCode() const;
};

class BinaryFileReader {
public:
    // The path is fixed here for the life of the reader.
    explicit BinaryFileReader(std::string fullPath);
    // A reader over bytes held in memory instead of a file (tests, fuzzing); every read cycle
    // sees the same bytes.
    static std::unique_ptr<BinaryFileReader> FromBytes(std::vector<uint8_t> bytes);
    ~BinaryFileReader();
    BinaryFileReader(const BinaryFileReader&) = delete;
    BinaryFileReader& operator=(const BinaryFileReader&) = delete;

    // Opens the file and parses the header when it has not been parsed; true when open. A
    // header that cannot be parsed fails (the failure is raised) and stays unparsed.
    bool BeginRead();
    void Read();
    void ReadTable();
    void ReadTitle();
    bool ReadConfig(std::string_view typeName);
    bool ReadTemplate(std::string_view typeName, int32_t id);
    int32_t FindConfigTitle(std::string_view typeName) const;
    int32_t FindTemplateTitle(std::string_view typeName, int32_t id) const;
    std::optional<std::vector<int32_t>> FindTemplateIDs(std::string_view typeName) const;
    std::optional<std::vector<int32_t>> FindTemplateTitles(std::string_view typeName) const;
    int32_t GetCategory(std::string_view name) const;
    std::string GetTypeName(int32_t category) const;
    void EndRead();
    void Clear();

    // Typed reads at the current position; each raises on a failure (no open file, end of
    // data, a malformed string prefix).
    bool ReadBoolean();
    uint8_t ReadByte();
    char16_t ReadChar();
    Decimal ReadDecimal();
    double ReadDouble();
    int16_t ReadInt16();
    int32_t ReadInt32();
    int64_t ReadInt64();
    int8_t ReadSByte();
    float ReadSingle();
    std::string ReadString();
    uint16_t ReadUInt16();
    uint32_t ReadUInt32();
    uint64_t ReadUInt64();
    Vector2 ReadVector2();
    Vector3 ReadVector3();
    Vector4 ReadVector4();
    Quaternion ReadQuaternion();
    Color ReadColor();

    bool IsOpen() const;
    bool IsHeaderParsed() const { return _dataPos >= 0; }
    int64_t DataPos() const { return _dataPos; }
    const std::string& FullPath() const { return _fullPath; }
    // Bytes left from the current position to the end; 0 with no open file.
    int64_t Remaining() const;
    int64_t Position() const;
    const std::optional<std::vector<BinaryFileTitle>>& Titles() const { return _titles; }

    // Called after every successful open of the file (tests count opens with it).
    std::function<void()> OnOpened;

    class Source;

private:
    BinaryFileReader() = default;
    void ReadExact(void* out, size_t count);
    Source& Open() const;
    int64_t FindTitle(std::string_view typeName, bool isTemplate, int32_t id) const;

    std::optional<std::vector<BinaryFileTitle>> _titles;
    std::unordered_map<std::string, int32_t> _hash;
    std::unique_ptr<Source> _reader;
    int64_t _dataPos = -1;
    std::string _fullPath;
    std::shared_ptr<const std::vector<uint8_t>> _memory;  // FromBytes only
};

// Replaces every invalid UTF-8 sequence by U+FFFD.
std::string SanitizeUtf8(std::string_view bytes);

}  // namespace StaticData
