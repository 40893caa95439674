#include "engine/VantorLogger.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/Console.h"
#include "platform/Application.h"
#include "platform/Exception.h"
#include "platform/StackTrace.h"

namespace VantorEngine {

namespace {

struct LoggerState {
    std::mutex locker;        // guards the queues and the input index
    std::mutex writeLock;     // guards the writer: the crash hook writes from its own thread
    std::mutex subscribers;   // guards OnLogReceived
    Platform::Event<LogType, const std::string&, const std::string&> onLogReceived;
    std::FILE* writer = nullptr;
    int inputQueueIndex = 0;
    std::unique_ptr<std::vector<std::string>> queues[2];
};

LoggerState& State() {
    static LoggerState* state = new LoggerState();
    return *state;
}

bool KeepsStack(LogType type) {
    return type == LogType::Error || type == LogType::Warning || type == LogType::Exception;
}

void HandlerLogMessage(LogType logType, const std::string& message, const std::string& stackTrace) {
    LoggerState& s = State();
    Platform::Event<LogType, const std::string&, const std::string&> subscribers;
    {
        std::lock_guard<std::mutex> guard(s.subscribers);
        subscribers = s.onLogReceived;
    }
    subscribers.Raise(logType, message, stackTrace);
    std::lock_guard<std::mutex> guard(s.locker);
    if (!s.queues[0]) return;
    auto& queue = *s.queues[s.inputQueueIndex];
    queue.push_back(message);
    if (KeepsStack(logType)) queue.push_back(stackTrace);
}


void OnLowMemoryHandler() { VantorLogger::LogError("LowMemory!"); }

void OnUncaughtExceptionHandler(const std::string& typeName, const std::string& stack) {
    if (typeName.empty()) return;
    auto dot = typeName.rfind('.');
    HandlerLogMessage(LogType::Exception, dot == std::string::npos ? typeName : typeName.substr(dot + 1), stack);
    // The process may die right after this notice, so the crash record cannot wait for the
    // next frame's flush.
    VantorLogger::FlushLog();
}

const Platform::EngineConsole::Callback& LogHook() {
    static const Platform::EngineConsole::Callback hook(&VantorLogger::_OnLogCallbackHandler);
    return hook;
}
const Platform::Delegate<void()>& LowMemoryHook() {
    static const Platform::Delegate<void()> hook(&OnLowMemoryHandler);
    return hook;
}
const Platform::EngineConsole::UnhandledHandler& UnhandledHook() {
    static const Platform::EngineConsole::UnhandledHandler hook(&OnUncaughtExceptionHandler);
    return hook;
}


// Some builds (sanitizers) report the capturing function itself as the first frame; it is not
// the caller's.
std::string DropCaptureFrames(std::string stack) {
    while (stack.rfind("Platform:CaptureStackTrace", 0) == 0 || stack.rfind("Platform.CaptureStackTrace", 0) == 0) {
        size_t end = stack.find('\n');
        stack.erase(0, end == std::string::npos ? stack.size() : end + 1);
    }
    return stack;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string ColonsToDots(std::string s) {
    for (char& c : s) {
        if (c == ':') c = '.';
    }
    return s;
}

}  // namespace

std::string VantorLogger::LOG_FILE_PATH() { return Platform::Application::persistentDataPath() + "/log.txt"; }
std::string VantorLogger::OLD_LOG_FILE_PATH() { return Platform::Application::persistentDataPath() + "/log.backup.txt"; }

void VantorLogger::Init() {
    namespace fs = std::filesystem;
    LoggerState& s = State();
    if (IsOpen()) return;
    const std::string current = LOG_FILE_PATH();
    const std::string backup = OLD_LOG_FILE_PATH();
    std::error_code ec;
    std::FILE* file = nullptr;
    std::string failure;
    if (fs::exists(current, ec)) {
        fs::remove(backup, ec);
        fs::rename(current, backup, ec);
        if (ec) failure = "Cannot move " + current + " to " + backup + ": " + ec.message();
    }
    // A previous log that could not be moved is kept rather than truncated.
    if (failure.empty()) {
        file = std::fopen(current.c_str(), "wb");
        if (!file) failure = "Cannot open " + current + ": " + std::strerror(errno);
    }
    if (!file) {
        // Start-up goes on; lines still reach the engine console, just not the file.
        Platform::EngineConsole::LogError("[VantorLogger] " + failure + "; logging to the console only");
        return;
    }
    {
        std::lock_guard<std::mutex> guard(s.locker);
        s.queues[0] = std::make_unique<std::vector<std::string>>();
        s.queues[1] = std::make_unique<std::vector<std::string>>();
        s.inputQueueIndex = 0;
        s.writer = file;
    }
    Platform::EngineConsole::AddCallback(LogHook());
    Platform::Application::lowMemory().Add(LowMemoryHook());
    Platform::EngineConsole::AddUnhandledHandler(UnhandledHook());
}

void VantorLogger::Release() {
    LoggerState& s = State();
    Platform::EngineConsole::RemoveUnhandledHandler(UnhandledHook());
    Platform::Application::lowMemory().Remove(LowMemoryHook());
    Platform::EngineConsole::RemoveCallback(LogHook());
    FlushLog();
    std::lock_guard<std::mutex> writing(s.writeLock);
    std::FILE* file;
    {
        std::lock_guard<std::mutex> guard(s.locker);
        s.queues[0].reset();
        s.queues[1].reset();
        file = s.writer;
        s.writer = nullptr;
    }
    if (file) std::fclose(file);
}

void VantorLogger::Update() { FlushLog(); }

void VantorLogger::_OnLogCallbackHandler(const std::string& condition, const std::string& stackTrace, LogType type) {
    HandlerLogMessage(type, condition, stackTrace);
}

void VantorLogger::FlushLog() {
    LoggerState& s = State();
    std::lock_guard<std::mutex> writing(s.writeLock);
    std::vector<std::string>* queue;
    {
        std::lock_guard<std::mutex> guard(s.locker);
        if (!s.writer || !s.queues[0] || s.queues[s.inputQueueIndex]->empty()) return;
        queue = s.queues[s.inputQueueIndex].get();
        s.inputQueueIndex = 1 - s.inputQueueIndex;
    }
    // After the swap no other thread touches this queue.
    for (const auto& text : *queue) {
        std::fwrite(text.data(), 1, text.size(), s.writer);
        std::fputc('\n', s.writer);
    }
    queue->clear();
    std::fflush(s.writer);
}

void VantorLogger::Log(const std::string& message) { HandlerLogMessage(LogType::Log, message, ""); }
// The captured stack starts with these functions' own frames; the trimmer drops them and those
// of Console, so no frame count has to survive inlining.
void VantorLogger::LogWarning(const std::string& message) {
    HandlerLogMessage(LogType::Warning, message, _TrimStackTrace(DropCaptureFrames(Platform::CaptureStackTrace())));
}
void VantorLogger::LogError(const std::string& message) {
    HandlerLogMessage(LogType::Error, message, _TrimStackTrace(DropCaptureFrames(Platform::CaptureStackTrace())));
}
void VantorLogger::LogException(const std::exception& e, const std::string&) {
    auto* own = dynamic_cast<const Platform::Exception*>(&e);
    HandlerLogMessage(LogType::Exception, own ? own->TypeName() : "std.exception", own ? own->StackTrace() : "");
}

void VantorLogger::AddLogReceived(VantorLogCallBack cb) {
    std::lock_guard<std::mutex> guard(State().subscribers);
    State().onLogReceived.Add(std::move(cb));
}
void VantorLogger::RemoveLogReceived(const VantorLogCallBack& cb) {
    std::lock_guard<std::mutex> guard(State().subscribers);
    State().onLogReceived.Remove(cb);
}

std::string VantorLogger::_TrimStackTrace(const std::string& stackTrace) {
    if (stackTrace.empty()) return "Empty";
    try {
        std::vector<std::string> pieces;
        size_t start = 0;
        while (start <= stackTrace.size()) {
            size_t end = stackTrace.find('\n', start);
            if (end == std::string::npos) end = stackTrace.size();
            pieces.push_back(stackTrace.substr(start, end - start));
            start = end + 1;
        }
        std::string out;
        for (const auto& piece : pieces) {
            if (piece.find_first_not_of(" \t\r\v\f") == std::string::npos) continue;
            if (piece.rfind("VantorEngine.VantorLogger", 0) == 0 || piece.rfind("VantorEngine.Console", 0) == 0) continue;
            std::string lower = Lower(piece);
            size_t a = lower.find("(at");
            size_t b = lower.find("/assets/");
            if (a != std::string::npos && b != std::string::npos && a >= 1 && b >= 1) {
                out += ColonsToDots(piece.substr(0, a)) + "(at " + piece.substr(b);
            } else {
                out += ColonsToDots(piece);
            }
            out += '\n';
        }
        return out;
    } catch (const std::exception&) {
        Console::LogError("[VantorLogger] Error to parse the stack trace");
        return stackTrace;
    }
}

bool VantorLogger::IsOpen() {
    std::lock_guard<std::mutex> guard(State().locker);
    return State().writer != nullptr;
}

void VantorLogger::ResetForTests() {
    if (IsOpen()) Release();
    std::lock_guard<std::mutex> guard(State().subscribers);
    State().onLogReceived.Clear();
}

}  // namespace VantorEngine
