#pragma once
// The engine's own console: three levels, an enabled switch, and one callback that receives
// every logged message with its stack text and log type.
#include <exception>
#include <string>

#include "platform/Event.h"

namespace Platform {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

class EngineConsole {
public:
    using Callback = Delegate<void(const std::string& message, const std::string& stack, LogType type)>;

    static bool enabled();
    static void SetEnabled(bool on);

    // Information entries carry no stack text; the others carry the caller's stack.
    static void Log(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message);
    static void LogException(const std::exception& failure);

    // Every logged message, on the thread that logged it.
    static void AddCallback(Callback cb);
    static void RemoveCallback(const Callback& cb);

    // The run time's notice of a failure that escaped every handler, on the thread where it
    // escaped; the handlers receive the failure's type name and its stack text.
    static void ReportUnhandled(const std::exception& failure);
    using UnhandledHandler = Delegate<void(const std::string& typeName, const std::string& stack)>;
    static void AddUnhandledHandler(UnhandledHandler h);
    static void RemoveUnhandledHandler(const UnhandledHandler& h);

    // Copies each message to standard output (headless runs).
    static void SetEcho(bool on);
    static bool echo();

    static void ResetForTests();
};

}  // namespace Platform
