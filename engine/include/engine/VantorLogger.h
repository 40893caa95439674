#pragma once
// Writes every log entry to log.txt in the persistent folder (the previous run's file becomes
// log.backup.txt) and tells subscribers of each entry as it happens. Entries queue in memory
// and are written once per frame.
#include <cstdint>
#include <string>

#include "platform/EngineConsole.h"
#include "platform/Event.h"

namespace VantorEngine {

using Platform::LogType;
using VantorLogCallBack = Platform::Delegate<void(LogType logType, const std::string& message, const std::string& stackTrace)>;

class VantorLogger {
public:
    static std::string LOG_FILE_PATH();
    static std::string OLD_LOG_FILE_PATH();

    // Rotates the files, opens log.txt and installs the console, low-memory and
    // unhandled-failure hooks. When the old file cannot be moved or the new one opened, one
    // error line goes to the engine console and the logger stays closed (console only).
    static void Init();
    static void Release();
    static void Update();
    // Writes everything queued so far. Called by the frame (main thread) and, for the crash
    // record, by the unhandled-failure hook on its own thread; writes are serialised.
    static void FlushLog();

    // Adds one line to log.txt after Release (the run's end line), on a line of its own.
    static void AppendLine(const std::string& line);
    // Lines that could not be written since Init (a full disk), and why ("" when none); kept
    // after Release. A line that could not be written is taken back whole, and once lines get
    // through again the log says how many were lost.
    static std::uint64_t LostLines();
    static std::string LostLinesReason();

    static void Log(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message);
    static void LogException(const std::exception& e, const std::string& message);

    // Safe from any thread; a subscriber added twice is called twice.
    static void AddLogReceived(VantorLogCallBack cb);
    static void RemoveLogReceived(const VantorLogCallBack& cb);

    // The engine console's log callback (text, stack, type); the stack is taken as it comes.
    static void _OnLogCallbackHandler(const std::string& condition, const std::string& stackTrace, LogType type);

    static std::string _TrimStackTrace(const std::string& stackTrace);
    static bool IsOpen();

    static void ResetForTests();
};

}  // namespace VantorEngine
