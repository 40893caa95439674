#pragma once
// Collects every message the engine console receives while it lives.
#include <mutex>
#include <string>
#include <vector>

#include "platform/EngineConsole.h"

namespace TestSupport {

struct LogEntry {
    std::string message;
    std::string stack;
    Platform::LogType type;
};

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    std::vector<std::string> Messages() const;
    // Messages of one log type.
    std::vector<std::string> Messages(Platform::LogType type) const;
    // True when some message contains the text.
    bool Contains(const std::string& text) const;
    size_t Count(Platform::LogType type) const;
    void Clear();

private:
    void OnLog(const std::string& message, const std::string& stack, Platform::LogType type);
    mutable std::mutex lock_;
    std::vector<LogEntry> entries_;
    Platform::EngineConsole::Callback hook_;
};

}  // namespace TestSupport
