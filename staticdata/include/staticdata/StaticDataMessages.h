#pragma once
// The texts of the static-data layer, in one place.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

// StaticDataInterface
inline constexpr const char* BinaryNotFound = "Binary.raw 没有找到.";
inline constexpr const char* ConfigPrefix = "类型为{0}.  ";
inline constexpr const char* TemplatePrefix = "类型为{0}, id为{1}.  ";
inline constexpr const char* ConfigNotFoundPrefix = "配置文件 config typeName : ";
inline constexpr const char* ConfigNotFoundSuffix = " 在 binary.raw! 中没有找到";
inline constexpr const char* TemplateNotFound = "没找到!";
inline constexpr const char* NestedReadCycle =
    "StaticDataInterface.BeginRead: a read cycle is already open; the open file is replaced.";

// Caches
inline constexpr const char* ConfigTypeAbsent = "你要找的Config类型是空的.";
inline constexpr const char* TemplateTypeAbsent = "Template 类型是不存在的.";
inline constexpr const char* ConfigNotInBinary = "Config:{0} 在 binary.raw 中没有找到";
inline constexpr const char* TemplateNotInBinary = "没有找到,是不是配错了";
// A template stored under another ID than its title's; {0} class, {1} title ID, {2} stored ID.
inline constexpr const char* TemplateIdMismatch = "类型为{0} 的标题 ID {1} 与记录中的 ID {2} 不一致, 记录按 ID {2} 缓存.";

// Localised text
inline constexpr const char* I18nMissing = "i18n 的配置文件没有找到(I18nTemplate). id = ";

// XML document helpers
inline constexpr const char* XmlNodeNull = "xml node is null!";
inline constexpr const char* XmlNodeNullAddingAttribute = "xml node is null! adding attribute:{0}={1}";
inline constexpr const char* XmlNodeContentNull = "xml node:content={0} is null!";
inline constexpr const char* XmlInvalidName = "'{0}' is not a valid XML name.";
inline constexpr const char* XmlForeignParent = "The parent node belongs to another XML document.";
inline constexpr const char* XmlNullChild = "The node to append is null.";
// XML writer: {0} the class's full name, {1} the field.
inline constexpr const char* XmlNulDropped =
    "{0}.{1} holds the character U+0000, which an XML tree cannot keep: its element is written without text.";
inline constexpr const char* XmlWriteTooDeep = "{0}.{1}: records nest deeper than {2} levels; the write stops.";
inline constexpr const char* XmlNullRecord = "obj";
inline constexpr const char* XmlWrongClass = "The record of class {0} is no {1}.";
// XML reader: {0} "StaticData.<class>", {1} the field (or item) text.
inline constexpr const char* XmlTooManyItems = "{0}.{1}'s number is more then 1000. 超出数组最大长度1000";
inline constexpr const char* XmlReadTooDeep = "{0}.{1}: records nest deeper than {2} levels; the deeper record is not read.";
// A document that does not parse: {0} source, {1} line, {2} column, {3} what is wrong.
inline constexpr const char* XmlLoadFailed = "{0}:{1}:{2}: {3}";
// What the load refuses beyond the parser's own errors.
inline constexpr const char* XmlEncodingNotRead =
    "the encoding \"{0}\" is not read: save the document as UTF-8 (or UTF-16, or ISO-8859-1)";
inline constexpr const char* XmlUtf32NotRead = "a UTF-32 document is not read: save it as UTF-8";
inline constexpr const char* XmlNotUtf8 = "bytes that are no UTF-8";
inline constexpr const char* XmlNotUtf16 = "a UTF-16 unit without its pair";
inline constexpr const char* XmlOddUtf16 = "a UTF-16 document of an odd number of bytes";
// {0} the code point as U+XXXX.
inline constexpr const char* XmlCharNotAllowed = "the character {0}, which an XML document cannot hold";
inline constexpr const char* XmlSecondRoot = "a second root element <{0}>: a document has one";
inline constexpr const char* XmlTextOutsideRoot = "text outside the root element";
inline constexpr const char* XmlNoRoot = "No document element found";
// The text writer: {0} the class's full name, {1} the field, {2} the code point as U+XXXX.
inline constexpr const char* XmlUnwritableChar =
    "{0}.{1} holds the character {2}, which an XML document cannot hold: the record is not written.";
inline constexpr const char* XmlUnwritableBytes =
    "{0}.{1} holds bytes that are no UTF-8, which an XML document cannot hold: the record is not written.";

// Designer messages of the XML readers: "类型为" + owner + " 的字段 " + field + ending, and for a
// template "ID = " + its ID. The owner is a value kind's name ("Vector3") or a class's full
// name ("StaticData.EffectTemplate").
inline constexpr const char* FieldMissing = " 的XML数据不存在. ";
inline constexpr const char* FieldEmpty = " 的XML数据里面是空的,没有写数据.  ";
inline constexpr const char* FieldMalformed = " 的数据格式不对. ";
inline constexpr const char* EnumFieldMalformed = " 的数据格式不对.  ";

inline std::string FieldMessage(std::string_view owner, std::string_view field, std::string_view ending,
                                std::optional<int32_t> id = std::nullopt) {
    std::string out = "类型为";
    out.append(owner).append(" 的字段 ").append(field).append(ending);
    if (id) out.append("ID = ").append(std::to_string(*id));
    return out;
}

}  // namespace StaticData::Messages
