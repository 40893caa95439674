/*
 * Feeds command lines to the game console, at most one per frame, and logs what comes back. Open
 * either queues a whole file or selects standard input, which AfterFrame then drains before it
 * takes the front line off the queue. Both sources share the one queue, so commands run in the
 * order they were read.
 */
#include "run/RunConsole.h"

#include <poll.h>
#include <unistd.h>

#include <exception>
#include <fstream>
#include <vector>

#include "debug/GMCmdConsole.h"
#include "debug/InputFieldListener.h"
#include "engine/Console.h"

namespace Run {

using VantorEngine::Console;
using VantorEngine::GMCmdConsole;

namespace {

constexpr const char* kPrefix = "[console] ";

bool Blank(const std::string& line) { return line.find_first_not_of(" \t\r") == std::string::npos; }

}  // namespace

std::string ConsoleFeeder::Open(const std::string& source) {
    if (source == "-") {
        stdin_ = true;
    } else {
        std::ifstream in(source);
        if (!in) return "cannot read the console file '" + source + "'";
        for (std::string raw; std::getline(in, raw);) {
            // Without a '#', find gives npos and the whole line stays; "help # note" becomes "help
            // ", its trailing space kept.
            std::string line = raw.substr(0, raw.find('#'));
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!Blank(line)) lines_.push_back(line);
        }
    }
    return {};
}

void ConsoleFeeder::ReadStandardInput() {
    // Only what is there already: the frame never waits for the user.
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    // The zero timeout makes poll return at once. End of input also counts as readable, so read
    // then gives 0 and stdinClosed_ stops later frames from polling again.
    while (!stdinClosed_ && ::poll(&fd, 1, 0) > 0) {
        char buffer[4096];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            stdinClosed_ = true;
            break;
        }
        partial_.append(buffer, static_cast<size_t>(n));
    }
    // Reads can end in the middle of a line: after "a\nb", "a" is queued and "b" waits in partial_
    // for its line break or the end of input.
    for (size_t end; (end = partial_.find('\n')) != std::string::npos;) {
        std::string line = partial_.substr(0, end);
        partial_.erase(0, end + 1);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!Blank(line)) lines_.push_back(line);
    }
    // The input's last line may end without a line break.
    if (stdinClosed_ && !partial_.empty()) {
        if (!Blank(partial_)) lines_.push_back(partial_);
        partial_.clear();
    }
}

void ConsoleFeeder::AfterFrame(bool ready) {
    if (!shown_) {
        // After the first frame: the entry object has started the console by then.
        GMCmdConsole::Instance().Show(true);
        shown_ = true;
    }
    if (stdin_) ReadStandardInput();
    // While not ready, input is still collected above and stays queued in order.
    if (!ready || lines_.empty()) return;
    const std::string line = lines_.front();
    lines_.pop_front();
    Run(line);
}

void ConsoleFeeder::Run(const std::string& line) {
    GMCmdConsole& console = GMCmdConsole::Instance();
    // A copy, since the commit may change the console's own list and the two are compared
    // afterwards.
    const std::vector<std::string> before = console.contents();
    try {
        console._OnInputCommit(line);
    } catch (const std::exception& e) {
        // As the input line does, and the console goes on with the next line.
        VantorEngine::InputFieldListener::LogFailure(e);
        return;
    }
    Console::Log(kPrefix + console.result());
    const std::vector<std::string>& after = console.contents();
    // A change logs the console's whole contents, older lines included.
    if (after == before) return;
    for (const std::string& shown : after) Console::Log(std::string(kPrefix) + "| " + shown);
}

}  // namespace Run
