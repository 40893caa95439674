#include "debug/GMCmdConsole.h"

#include "debug/DebugMessages.h"
#include "engine/Console.h"
#include "engine/VantorLogUploader.h"
#include "platform/Application.h"
#include "platform/Format.h"

namespace VantorEngine {

namespace M = DebugMessages;

void GMCmdArgs::TokenizeString(const std::string& text) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && _argc < MAX_COMMAND_ARGS) {
        // Codes 32 and below separate words; bytes of other characters are word characters.
        while (i < n && static_cast<unsigned char>(text[i]) <= 32) ++i;
        const size_t start = i;
        while (i < n && static_cast<unsigned char>(text[i]) > 32) ++i;
        if (i > start) _argvs[_argc++] = text.substr(start, i - start);
    }
}

const std::string& GMCmdArgs::Argv(int arg) const {
    static const std::string empty;
    return arg >= 0 && arg < _argc ? _argvs[arg] : empty;
}

std::string GMCmdConsole::LOG_TEMP_FILE_PATH() { return Platform::Application::persistentDataPath() + "/temp/log.txt"; }

std::string GMCmdConsole::LOG_TEMP_BACK_FILE_PATH() {
    return Platform::Application::persistentDataPath() + "/temp/log.backup.txt";
}

void GMCmdConsole::Init() {
    using namespace GMCmdFlags;
    auto none = [](auto f) {
        return [f](const GMCmdArgs&) -> std::optional<std::string> {
            f();
            return std::string();
        };
    };
    AddCommand("Hide", "Hide the Window", none([this] { Show(false); }), CMD_FL_ALL);
    AddCommand("UploadLog", "Upload Log",
               none([] { VantorLogUploader::UpLoadFile(VantorLogger::LOG_FILE_PATH(), LOG_TEMP_FILE_PATH()); }), CMD_FL_ALL);
    AddCommand("UploadPrelog", "Upload previous Log",
               none([] { VantorLogUploader::UpLoadFile(VantorLogger::OLD_LOG_FILE_PATH(), LOG_TEMP_BACK_FILE_PATH()); }),
               CMD_FL_ALL);
    AddCommand("ShowLog", "Show Log", none([this] { _ShowConsole(ConsoleMode::Log); }), CMD_FL_ALL);
    AddCommand("ShowErrorLog", "Show Error Log", none([this] { _ShowConsole(ConsoleMode::ErroLog); }), CMD_FL_ALL);
    AddCommand("ShowCmds", "Show Commonds", none([this] { _ShowConsole(ConsoleMode::Cmd); }), CMD_FL_HIDE);
    _capture = [this](LogType type, const std::string& message, const std::string& stack) {
        _OnLogMessageReceived(static_cast<int>(type), message, stack);
    };
    VantorLogger::AddLogReceived(_capture);
}

void GMCmdConsole::Release() {
    if (_capture) VantorLogger::RemoveLogReceived(_capture);
    _capture = nullptr;
    _commonds.clear();
    std::lock_guard<std::mutex> guard(_captureLock);
    _messages.clear();
    _errormessages.clear();
}

GMCmdConsole::GMCmd* GMCmdConsole::Find(const std::string& name) {
    for (GMCmd& c : _commonds)
        if (c.name == name) return &c;
    return nullptr;
}

void GMCmdConsole::AddCommand(const std::string& name, const std::string& description, GMCmdHandler handler, int flags) {
    if (Find(name)) {
        Console::Log(Platform::Format(M::AlreadyDefined, name));
        return;
    }
    _commonds.push_back(GMCmd{name, description, std::move(handler), flags});
}

void GMCmdConsole::RemoveCommand(const std::string& name) {
    if (name.empty()) return;
    for (auto it = _commonds.begin(); it != _commonds.end(); ++it)
        if (it->name == name) {
            _commonds.erase(it);
            return;
        }
}

std::string GMCmdConsole::ExecuteCommandText(const std::string& text) {
    _cmdArgs.Clear();
    _cmdArgs.TokenizeString(text);
    // The name is copied: the handler may add or remove commands.
    const std::string name = _cmdArgs.Argv(0);
    GMCmd* cmd = _cmdArgs.Argc() >= 1 ? Find(name) : nullptr;
    if (!cmd || !cmd->IsValid()) return Platform::Format(M::UnknownCommand, name);
    GMCmdHandler handler = cmd->handler;
    const std::optional<std::string> result = handler ? handler(_cmdArgs) : std::optional<std::string>(std::string());
    const std::string message = Platform::Format(M::Executed, name, result.value_or(std::string()));
    Console::Log(message);
    return message;
}

void GMCmdConsole::_GetCommds(std::vector<GMCmd>& results) const {
    for (const GMCmd& c : _commonds)
        if (c.IsValid() && !c.IsHide()) results.push_back(c);
}

void GMCmdConsole::_OnLogMessageReceived(int logType, const std::string& message, const std::string& stackTrace) {
    std::lock_guard<std::mutex> guard(_captureLock);
    auto push = [this](const std::string& entry) {
        if (static_cast<int>(_messages.size()) >= MESSAGE_MAX_NUM) _messages.pop_front();
        _messages.push_back(entry);
    };
    push(message);
    if (logType != 0 && logType != 4) return;
    push(stackTrace);
    if (static_cast<int>(_errormessages.size()) < ERROR_MESSAGE_MAX_NUM) {
        _errormessages.push_back(message);
        _errormessages.push_back(stackTrace);
    }
}

std::vector<std::string> GMCmdConsole::Messages() const {
    std::lock_guard<std::mutex> guard(_captureLock);
    return {_messages.begin(), _messages.end()};
}

std::vector<std::string> GMCmdConsole::ErrorMessages() const {
    std::lock_guard<std::mutex> guard(_captureLock);
    return {_errormessages.begin(), _errormessages.end()};
}

}  // namespace VantorEngine
