#pragma once
// The static-data log with its record prefix, and small helpers of the static-data layer.
#include <optional>
#include <string>
#include <string_view>

namespace StaticData {

class IStaticData;

class StaticDataUtility {
public:
    // The record prefix; absent when no lookup is under way.
    static const std::optional<std::string>& LogInformation();
    static void BeginLogRecord(std::string information);
    static void EndLogRecord();

    // The line is the prefix (when set) followed directly by the text.
    static void Log(std::string_view log);
    static void LogWarning(std::string_view log);
    static void LogError(std::string_view log);
    static void LogDesinerError(std::string_view log);
    static void LogErrorAndThrowException(std::string_view log) {}

    static std::string WithPrefix(std::string_view log);
};

}  // namespace StaticData
