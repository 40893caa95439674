#include "platform/lua/LuaLog.h"

#include "platform/EngineConsole.h"

namespace Platform::Lua {

LuaLog::Sink LuaLog::info;
LuaLog::Sink LuaLog::warning;
LuaLog::Sink LuaLog::error;
LuaLog::Sink LuaLog::designerError;
bool LuaLog::isEditor = false;

void LuaLog::Info(const std::string& text) {
    if (info) info(text); else Platform::EngineConsole::Log(text);
}
void LuaLog::Warning(const std::string& text) {
    if (warning) warning(text); else Platform::EngineConsole::LogWarning(text);
}
void LuaLog::Error(const std::string& text) {
    if (error) error(text); else Platform::EngineConsole::LogError(text);
}
void LuaLog::DesignerError(const std::string& text) {
    if (designerError) designerError(text); else Error(text);
}
void LuaLog::ResetForTests() {
    info = warning = error = designerError = nullptr;
    isEditor = false;
}

}  // namespace Platform::Lua
