#pragma once
// The static-data log with its record prefix, the file choice, record keys, and the type and
// field helpers of the editing side.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "staticdata/TypeInfo.h"

namespace StaticData {

class StaticDataUtility {
public:
    // The record prefix; absent when no lookup is under way.
    static const std::optional<std::string>& LogInformation();
    static void BeginLogRecord(std::string information);
    static void EndLogRecord();

    // The line is the prefix (when set) followed directly by the text; it goes to the
    // facade's operation of the same name.
    static void Log(std::string_view log);
    static void LogWarning(std::string_view log);
    static void LogError(std::string_view log);
    static void LogDesinerError(std::string_view log);
    static void LogErrorAndThrowException(std::string_view) {}
    static std::string WithPrefix(std::string_view log);

    // A text dump of a record: one "name<field> = <value>\n" line per scalar field, own fields
    // first, nested records and value kinds under "<field>.".
    static std::string LogInstance(const IStaticData* o, std::string_view name);

    // One static data file.
    static std::string BelongBinaryFileName(const IStaticData* data, int max) { return "binary.raw"; }
    // True unless the stored preference "_UseXml" equals 1.
    static bool UseXml();
    // Always on the phones; elsewhere the opposite of UseXml.
    static bool UseBinary();
    // Class name, followed by the ID for templates; "" for an absent record.
    static std::string Key(const IStaticData* data);

    static std::string GetGenerateClassName(const ClassInfo& type, std::string_view suffix, bool nameSpace);
    static std::string GetGenerateClassName(std::string_view className, std::string_view suffix);
    static std::string GetGenerateClassName(std::string_view className);
    static std::string TabString(int tabNum);
    // "Template", "Config", "StaticData" by the classes the type derives from (not counting
    // itself), else "".
    static std::string GetStaticDataTypeLabel(const ClassInfo* type);
    static std::vector<const FieldInfo*> GetFieldsHierarchy(const ClassInfo& type);
    static std::vector<const FieldInfo*> GetFieldsSelf(const ClassInfo& type);
    static void TranverseFields(const ClassInfo& type, const std::function<void(const FieldInfo&)>& action);
    static void ResortID(std::string_view idFieldName, std::vector<const FieldInfo*>& infos);

    // The platform's full name of a field type ("System.Int32", "Client.Skill.EffectType", ...).
    static std::string FullTypeName(const FieldType& type);
    static std::string GetCodeEnumDefaultValueString(const EnumInfo& type);
    static std::string GetCodeDefaultValueString(const FieldType& type);
    static std::string GetCodeDefaultValueString(std::string_view fullTypeName);
    static std::string GetLuaDefaultValueString(std::string_view fullTypeName);
    static std::string GetSerializeDefaultValueString(std::string_view fullTypeName);
};

}  // namespace StaticData
