#include "staticdata/StaticDataUtility.h"

#include "engine/Console.h"

namespace StaticData {
namespace {
std::optional<std::string>& Prefix() {
    static std::optional<std::string> prefix;
    return prefix;
}
}  // namespace

const std::optional<std::string>& StaticDataUtility::LogInformation() { return Prefix(); }
void StaticDataUtility::BeginLogRecord(std::string information) { Prefix() = std::move(information); }
void StaticDataUtility::EndLogRecord() { Prefix().reset(); }

std::string StaticDataUtility::WithPrefix(std::string_view log) {
    const auto& p = Prefix();
    return p ? *p + std::string(log) : std::string(log);
}

void StaticDataUtility::Log(std::string_view log) { VantorEngine::Console::Log(WithPrefix(log)); }
void StaticDataUtility::LogWarning(std::string_view log) { VantorEngine::Console::LogWarning(WithPrefix(log)); }
void StaticDataUtility::LogError(std::string_view log) { VantorEngine::Console::LogError(WithPrefix(log)); }
void StaticDataUtility::LogDesinerError(std::string_view log) {
    VantorEngine::Console::LogDesinerError(WithPrefix(log));
}

}  // namespace StaticData
