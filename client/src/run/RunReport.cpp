/*
 * Listens to the engine console with two callbacks: one counts error entries for the end summary,
 * the other keeps logged lines until they are written or dropped. The callbacks are plain
 * functions, so ErrorTally and HeldLines share state with them through file-level variables, each
 * group under its own mutex. Registration follows the objects' lifetimes.
 */
#include "run/RunReport.h"

#include <mutex>
#include <regex>

#include "platform/EngineConsole.h"

namespace Run {

namespace {

constexpr const char* Program = "vantor_client_run";
constexpr size_t Shown = 3;

// One tally listens at a time (the run's); the console may call from any thread.
std::mutex tallyLock;
ErrorTally* listening = nullptr;
int* countInto = nullptr;
std::vector<std::string>* firstInto = nullptr;

// The entry's first line, without the rich-text colour tags some designer errors carry.
std::string Headline(const std::string& message) {
    // Without a line break find returns npos, and substr then takes the whole message.
    std::string line = message.substr(0, message.find('\n'));
    static const std::regex tags("</?color[^>]*>");
    return std::regex_replace(line, tags, "");
}

void OnLogged(const std::string& message, const std::string&, Platform::LogType type) {
    if (type != Platform::LogType::Error && type != Platform::LogType::Exception && type != Platform::LogType::Assert) return;
    std::lock_guard<std::mutex> guard(tallyLock);
    // An entry that arrives while the tally is being destroyed finds null here and leaves the
    // pointers to its members alone.
    if (!listening) return;
    ++*countInto;
    std::string line = Headline(message);
    // Counted above in any case, so five errors give a count of 5 but at most three lines.
    if (firstInto->size() < Shown && !line.empty()) firstInto->push_back(std::move(line));
}

std::mutex heldLock;
std::string held;

void OnHeld(const std::string& message, const std::string& stack, Platform::LogType type) {
    std::lock_guard<std::mutex> guard(heldLock);
    held += message + "\n";
    if (type != Platform::LogType::Log && !stack.empty()) held += stack;
}

}  // namespace

HeldLines::HeldLines() { Platform::EngineConsole::AddCallback(&OnHeld); }

HeldLines::~HeldLines() { Drop(); }

// listening_ makes a second call do nothing, so the destructor is harmless after WriteTo.
void HeldLines::Drop() {
    if (!listening_) return;
    listening_ = false;
    Platform::EngineConsole::RemoveCallback(&OnHeld);
    std::lock_guard<std::mutex> guard(heldLock);
    held.clear();
}

void HeldLines::WriteTo(std::FILE* out) {
    if (!listening_) return;
    Platform::EngineConsole::RemoveCallback(&OnHeld);
    listening_ = false;
    std::lock_guard<std::mutex> guard(heldLock);
    std::fputs(held.c_str(), out);
    std::fflush(out);
    held.clear();
}

ErrorTally::ErrorTally() {
    std::lock_guard<std::mutex> guard(tallyLock);
    listening = this;
    countInto = &count_;
    firstInto = &first_;
    Platform::EngineConsole::AddCallback(&OnLogged);
}

ErrorTally::~ErrorTally() {
    Platform::EngineConsole::RemoveCallback(&OnLogged);
    std::lock_guard<std::mutex> guard(tallyLock);
    // A tally made later may have taken over; only the current one clears the pointer.
    if (listening == this) listening = nullptr;
}

void PrintSummary(std::FILE* out, const std::string& outcome, int status, const ErrorTally& errors, const std::string& logPath) {
    std::string text = std::string(Program) + ": end: " + outcome + ", exit status " + std::to_string(status) + "\n";
    const int n = errors.Count();
    text += std::string(Program) + ": " + std::to_string(n) + (n == 1 ? " error entry" : " error entries") + " in the log" +
            (errors.First().empty() ? "" : ", the first:") + "\n";
    for (const auto& line : errors.First()) text += std::string(Program) + ":   " + line + "\n";
    text += std::string(Program) + ": log: " + (logPath.empty() ? "none (standard output only)" : logPath) + "\n";
    std::fputs(text.c_str(), out);
    std::fflush(out);
}

}  // namespace Run
