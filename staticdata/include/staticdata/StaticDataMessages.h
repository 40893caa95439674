#pragma once
// The texts of the static-data layer, in one place.

namespace StaticData::Messages {

// BinaryFileReader
inline constexpr const char* BinaryMissing = "Binary.raw 不存在 路径为 ";
inline constexpr const char* BinaryUnreadable = "Binary.raw 无法读取 路径为 ";
inline constexpr const char* ReadPastEnd = "Unable to read beyond the end of the stream.";
inline constexpr const char* NoOpenFile = "Cannot access a closed file.";
inline constexpr const char* BadStringLength = "The string's length prefix is invalid.";
inline constexpr const char* CountTooLarge = "A count in binary.raw is larger than the rest of the file: {0}";
inline constexpr const char* BadTitleLength = "binary.raw holds a title of negative length or past the end of the file.";
inline constexpr const char* BadDecimal = "binary.raw holds an invalid decimal value.";

// Record codec
inline constexpr const char* BinaryBad = "binary is bad!!! please rebuild it! 二进制文件已损坏,请重新生成!";
inline constexpr const char* RecordsTooDeep = "binary.raw nests records deeper than {0} levels.";
// Designer error when a nested record names a class that is not registered; {0} the class
// whose field is read, {1} the field, {2} the name found.
inline constexpr const char* UnregisteredNested = "类型为{0} 的字段 {1} 的记录类型 {2} 不存在.";
inline constexpr const char* RecordReadFailed = "binary.raw record could not be read: {0}";

}  // namespace StaticData::Messages
