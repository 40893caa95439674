/*
 * Delivers log messages to registered callbacks and, when echo is on, to standard output;
 * unhandled failures go to a separate set of handlers. One mutex guards the settings and both
 * handler lists. Handlers are called on a copy taken under the lock, after it is released, so they
 * may log or change registrations themselves. Warnings and errors capture the caller's stack,
 * while plain messages carry none.
 */
#include "platform/EngineConsole.h"

#include <cstdio>
#include <mutex>

#include "platform/Exception.h"
#include "platform/StackTrace.h"

namespace Platform {

namespace {

using UnhandledHandler = Delegate<void(const std::string& typeName, const std::string& stack)>;

struct ConsoleState {
    std::mutex lock;
    bool enabled = true;
    bool echo = false;
    Event<const std::string&, const std::string&, LogType> callbacks;
    Event<const std::string&, const std::string&> unhandled;
};

ConsoleState& State() {
    static ConsoleState* state = new ConsoleState();
    return *state;
}

void Emit(const std::string& message, const std::string& stack, LogType type) {
    ConsoleState& s = State();
    Event<const std::string&, const std::string&, LogType> snapshot;
    // Copied out with the callbacks so that output and handlers run unlocked. The mutex is not
    // recursive, so a callback that logs would otherwise lock up. A callback removed by another
    // thread meanwhile may still get this message.
    bool echo;
    {
        std::lock_guard<std::mutex> guard(s.lock);
        if (!s.enabled) return;
        snapshot = s.callbacks;
        echo = s.echo;
    }
    if (echo) {
        std::string line = message + "\n";
        // Only warnings, errors and exceptions print a stack. Text and stack are joined first so
        // they go out in one write.
        if (type != LogType::Log && !stack.empty()) line += stack;
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fflush(stdout);
    }
    snapshot.Raise(message, stack, type);
}

}  // namespace

bool EngineConsole::enabled() {
    std::lock_guard<std::mutex> guard(State().lock);
    return State().enabled;
}
void EngineConsole::SetEnabled(bool on) {
    std::lock_guard<std::mutex> guard(State().lock);
    State().enabled = on;
}

void EngineConsole::Log(const std::string& message) { Emit(message, {}, LogType::Log); }
// A disabled console skips the stack capture, which costs a symbol lookup per frame.
void EngineConsole::LogWarning(const std::string& message) {
    if (enabled()) Emit(message, CaptureStackTrace(), LogType::Warning);
}
void EngineConsole::LogError(const std::string& message) {
    if (enabled()) Emit(message, CaptureStackTrace(), LogType::Error);
}
void EngineConsole::LogException(const std::exception& failure) {
    // The engine's own exceptions carry the stack from where they were constructed; for others the
    // best available is the stack of this logging call.
    auto* own = dynamic_cast<const Exception*>(&failure);
    std::string type = own ? own->TypeName() : "std::exception";
    std::string stack = own ? own->StackTrace() : CaptureStackTrace();
    Emit(type + ": " + ExceptionMessage(failure), stack, LogType::Exception);
}

void EngineConsole::AddCallback(Callback cb) {
    std::lock_guard<std::mutex> guard(State().lock);
    State().callbacks.Add(std::move(cb));
}
void EngineConsole::RemoveCallback(const Callback& cb) {
    std::lock_guard<std::mutex> guard(State().lock);
    State().callbacks.Remove(cb);
}

// Independent of the enabled switch and of the log callbacks: it writes no message, it only tells
// the unhandled handlers.
void EngineConsole::ReportUnhandled(const std::exception& failure) {
    Event<const std::string&, const std::string&> snapshot;
    {
        std::lock_guard<std::mutex> guard(State().lock);
        snapshot = State().unhandled;
    }
    auto* own = dynamic_cast<const Exception*>(&failure);
    // A foreign exception has no recorded stack, so handlers receive an empty one and must cope
    // with that.
    snapshot.Raise(own ? own->TypeName() : "std.exception", own ? own->StackTrace() : std::string());
}
void EngineConsole::AddUnhandledHandler(UnhandledHandler h) {
    std::lock_guard<std::mutex> guard(State().lock);
    State().unhandled.Add(std::move(h));
}
void EngineConsole::RemoveUnhandledHandler(const UnhandledHandler& h) {
    std::lock_guard<std::mutex> guard(State().lock);
    State().unhandled.Remove(h);
}

void EngineConsole::SetEcho(bool on) {
    std::lock_guard<std::mutex> guard(State().lock);
    State().echo = on;
}
bool EngineConsole::echo() {
    std::lock_guard<std::mutex> guard(State().lock);
    return State().echo;
}

void EngineConsole::ResetForTests() {
    std::lock_guard<std::mutex> guard(State().lock);
    // The fields are set directly because SetEnabled and SetEcho would lock the mutex already held
    // here.
    ConsoleState& s = State();
    s.enabled = true;
    s.echo = false;
    s.callbacks.Clear();
    s.unhandled.Clear();
}

}  // namespace Platform
