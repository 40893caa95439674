#include "engine/VantorLogger.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/Console.h"
#include "engine/FileWrites.h"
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
    int writer = -1;
    int inputQueueIndex = 0;
    std::unique_ptr<std::vector<std::string>> queues[2];
    // What a full disk did, for the run's account; kept after Release for the end line. A file
    // that may end inside a line (its cut could not be taken back) gets a line feed first.
    std::uint64_t lostLines = 0;
    std::uint64_t lostNotLogged = 0;
    int lostError = 0;
    bool midLine = false;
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


// One write for the whole batch. What a failure cuts short is counted as lost, and the cut
// line is taken back, so the next line that gets through starts a line of its own.
void WriteLines(LoggerState& s, int file, const std::vector<std::string>& texts) {
    std::string batch;
    std::vector<size_t> ends;
    ends.reserve(texts.size());
    if (s.midLine) batch += '\n';
    const size_t lead = batch.size();
    for (const auto& text : texts) {
        batch.append(text).push_back('\n');
        ends.push_back(batch.size());
    }
    const off_t start = ::lseek(file, 0, SEEK_END);
    size_t written = 0;
    const int error = FileWrites::WriteAll(file, batch.data(), batch.size(), written);
    if (error == 0) {
        s.midLine = false;
        return;
    }
    size_t whole = 0;
    while (whole < ends.size() && ends[whole] <= written) ++whole;
    const std::uint64_t lost = texts.size() - whole;
    s.lostLines += lost;
    s.lostNotLogged += lost;
    s.lostError = error;
    if (written < lead) return;  // not even the line feed got in: still in the middle of a line
    const size_t keep = whole > 0 ? ends[whole - 1] : lead;
    s.midLine = !(start >= 0 && ::ftruncate(file, start + static_cast<off_t>(keep)) == 0);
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
    int file = -1;
    std::string failure;
    if (fs::exists(current, ec)) {
        fs::remove(backup, ec);
        fs::rename(current, backup, ec);
        if (ec) failure = "Cannot move " + current + " to " + backup + ": " + ec.message();
    }
    // A previous log that could not be moved is kept rather than truncated.
    if (failure.empty()) {
        file = ::open(current.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (file < 0) failure = "Cannot open " + current + ": " + std::strerror(errno);
    }
    if (file < 0) {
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
        s.lostLines = s.lostNotLogged = 0;
        s.lostError = 0;
        s.midLine = false;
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
    int file;
    {
        std::lock_guard<std::mutex> guard(s.locker);
        s.queues[0].reset();
        s.queues[1].reset();
        file = s.writer;
        s.writer = -1;
    }
    if (file >= 0) ::close(file);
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
        if (s.writer < 0 || !s.queues[0] || s.queues[s.inputQueueIndex]->empty()) return;
        queue = s.queues[s.inputQueueIndex].get();
        s.inputQueueIndex = 1 - s.inputQueueIndex;
    }
    // After the swap no other thread touches this queue.
    const std::uint64_t lostBefore = s.lostLines;
    WriteLines(s, s.writer, *queue);
    queue->clear();
    // Once lines get through again, the log itself says how many did not.
    if (s.lostLines == lostBefore && s.lostNotLogged > 0) {
        const std::uint64_t lost = s.lostNotLogged;
        s.lostNotLogged = 0;
        Console::Log("[VantorLogger] {0} log lines could not be written: {1}", static_cast<std::int64_t>(lost),
                     FileWrites::Reason(s.lostError));
    }
}

void VantorLogger::AppendLine(const std::string& line) {
    LoggerState& s = State();
    std::lock_guard<std::mutex> writing(s.writeLock);
    const int file = ::open(LOG_FILE_PATH().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (file < 0) return;
    WriteLines(s, file, {line});
    ::close(file);
}

std::uint64_t VantorLogger::LostLines() {
    std::lock_guard<std::mutex> writing(State().writeLock);
    return State().lostLines;
}

std::string VantorLogger::LostLinesReason() {
    std::lock_guard<std::mutex> writing(State().writeLock);
    return State().lostError ? FileWrites::Reason(State().lostError) : std::string();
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
    return State().writer >= 0;
}

void VantorLogger::ResetForTests() {
    if (IsOpen()) Release();
    {
        std::lock_guard<std::mutex> writing(State().writeLock);
        State().lostLines = State().lostNotLogged = 0;
        State().lostError = 0;
        State().midLine = false;
    }
    std::lock_guard<std::mutex> guard(State().subscribers);
    State().onLogReceived.Clear();
}

}  // namespace VantorEngine
