#pragma once
// Helpers of the binary-format tests.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "staticdata/BinaryFileReader.h"
#include "staticdata/StaticDataSummary.h"
#include "staticdata/fixtures/BinaryWriter.h"
#include "staticdata/fixtures/JsonFixture.h"

namespace SdTest {

inline void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Reads one record from record bytes alone (no file header).
inline std::shared_ptr<StaticData::IStaticData> ReadBytes(const std::vector<uint8_t>& bytes, const char* typeName,
                                                          int64_t* consumed = nullptr) {
    auto reader = StaticData::BinaryFileReader::FromBytes(bytes);
    // An empty header in front, so the reader opens; the record follows at byte 8.
    StaticData::Fixtures::ByteWriter w;
    w.WriteInt32(0);
    w.WriteInt32(0);
    w.WriteRaw(bytes);
    reader = StaticData::BinaryFileReader::FromBytes(w.Bytes());
    reader->BeginRead();
    std::shared_ptr<StaticData::IStaticData> rec;
    StaticData::StaticDataSummary::Read(*reader, rec, typeName);
    if (consumed) *consumed = reader->Position() - 8;
    return rec;
}

template <class T>
std::shared_ptr<T> Json(const std::string& text) {
    return StaticData::As<T>(StaticData::Fixtures::RecordFromJson(text));
}

}  // namespace SdTest
