/*
 * Records engine console output while the object lives, so a test can ask afterwards what was
 * logged. The console calls the registered hook, which appends to one list, and the queries copy,
 * filter or count that list. Each access takes the same mutex, so lines may arrive on another
 * thread during a read.
 */
#include "testsupport/LogCapture.h"

namespace TestSupport {

LogCapture::LogCapture() {
    hook_ = Platform::EngineConsole::Callback(
        [this](const std::string& m, const std::string& s, Platform::LogType t) { OnLog(m, s, t); });
    // The hook holds this object's address, so it is removed in the destructor before the members
    // go.
    Platform::EngineConsole::AddCallback(hook_);
}

LogCapture::~LogCapture() { Platform::EngineConsole::RemoveCallback(hook_); }

void LogCapture::OnLog(const std::string& message, const std::string& stack, Platform::LogType type) {
    std::lock_guard<std::mutex> guard(lock_);
    entries_.push_back({message, stack, type});
}

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard<std::mutex> guard(lock_);
    return entries_;
}

std::vector<std::string> LogCapture::Messages() const {
    std::lock_guard<std::mutex> guard(lock_);
    std::vector<std::string> out;
    for (const auto& e : entries_) out.push_back(e.message);
    return out;
}

std::vector<std::string> LogCapture::Messages(Platform::LogType type) const {
    std::lock_guard<std::mutex> guard(lock_);
    std::vector<std::string> out;
    for (const auto& e : entries_) {
        if (e.type == type) out.push_back(e.message);
    }
    return out;
}

bool LogCapture::Contains(const std::string& text) const {
    std::lock_guard<std::mutex> guard(lock_);
    for (const auto& e : entries_) {
        // Case-sensitive substring search; an empty text matches as soon as one entry exists.
        if (e.message.find(text) != std::string::npos) return true;
    }
    return false;
}

size_t LogCapture::Count(Platform::LogType type) const {
    std::lock_guard<std::mutex> guard(lock_);
    size_t n = 0;
    // The comparison adds 1 or 0.
    for (const auto& e : entries_) n += e.type == type;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard<std::mutex> guard(lock_);
    entries_.clear();
}

}  // namespace TestSupport
