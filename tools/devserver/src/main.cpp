// vantor_devserver: the development game server and login server in one process.
//   vantor_devserver --keys FILE [--game-port P] [--http-port Q] [--server-version V] [--seed N]
//                    [--answer-delay MS]
// --answer-delay holds every answer of both servers back that long (a slow server's stand-in).
// The first line on standard output is {"event":"listening","game":P,"http":Q}; then one JSON
// event a line. Commands come one a line on standard input (see Control.h); "quit", the end
// of standard input, SIGTERM or SIGINT end the process cleanly.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <string>

#include "devserver/Control.h"
#include "devserver/DevGameServer.h"
#include "devserver/DevLoginServer.h"
#include "platform/EngineConsole.h"
#include "platform/Exception.h"

namespace {

// The handler does nothing but set this flag, since little else is allowed inside a signal
// handler. The main loop reads it once a round and then stops both servers in the normal way.
volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int) { g_stop = 1; }

// Keeps lines whole: the login server reports its requests from its own threads while the main
// loop writes events too.
std::mutex g_outMutex;

// Without indentation, newlines inside strings are escaped, so an event always takes one line.
// Invalid UTF-8, which a request path can carry, is replaced where dump would otherwise throw. The
// flush matters because standard output to a pipe is buffered and the reader would wait for the
// line.
void WriteEvent(const nlohmann::json& event) {
    std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::lock_guard<std::mutex> lock(g_outMutex);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Returns 2 so that main can return the call itself; failures after the options are read give 1.
int Usage(const std::string& why) {
    std::fprintf(stderr,
                 "vantor_devserver: %s\n"
                 "usage: vantor_devserver --keys FILE [--game-port P] [--http-port Q] [--server-version V] "
                 "[--seed N] [--answer-delay MS]\n",
                 why.c_str());
    return 2;
}

// stoll stops at the first character it cannot use, so `used` must cover the whole text: "80x" is
// refused, and so is "70000" for a port. Text that is no number, or too large for the type, throws
// and also gives false. `out` may have been changed even then.
bool ParseInt(const std::string& text, long long min, long long max, long long& out) {
    try {
        size_t used = 0;
        out = std::stoll(text, &used);
        return used == text.size() && out >= min && out <= max;
    } catch (...) {
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string keysFile;
    std::string version = "1.0.0";
    long long gamePort = 0;
    long long httpPort = 0;
    long long seed = 0;
    long long answerDelay = 0;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Advances i past the value, so the loop does not read it as an option. A missing value is
        // thrown as a string and caught below, where it becomes a usage message.
        auto value = [&](const char* name) -> std::string {
            if (i + 1 >= argc) throw std::string("missing value of ") + name;
            return argv[++i];
        };
        try {
            if (arg == "--keys") {
                keysFile = value("--keys");
            } else if (arg == "--server-version") {
                version = value("--server-version");
            } else if (arg == "--game-port") {
                if (!ParseInt(value("--game-port"), 0, 65535, gamePort)) return Usage("--game-port takes 0 to 65535");
            } else if (arg == "--http-port") {
                if (!ParseInt(value("--http-port"), 0, 65535, httpPort)) return Usage("--http-port takes 0 to 65535");
            } else if (arg == "--seed") {
                if (!ParseInt(value("--seed"), 0, INT64_MAX, seed)) return Usage("--seed takes a number of 0 or more");
            } else if (arg == "--answer-delay") {
                if (!ParseInt(value("--answer-delay"), 0, 60000, answerDelay)) {
                    return Usage("--answer-delay takes 0 to 60000 milliseconds");
                }
            } else {
                return Usage("unknown option " + arg);
            }
        } catch (const std::string& why) {
            return Usage(why);
        }
    }
    if (keysFile.empty()) return Usage("--keys FILE is required: the default key and vector come only from it");

    // Engine log lines (the codec's failures) go to standard error; standard output holds events only.
    Platform::EngineConsole::AddCallback(Platform::EngineConsole::Callback(
        [](const std::string& message, const std::string&, Platform::LogType) {
            std::lock_guard<std::mutex> lock(g_outMutex);
            std::fprintf(stderr, "%s\n", message.c_str());
        }));

    // When the parent closes its end of the pipe, a write then fails instead of killing the
    // process before the servers are stopped.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGINT, OnSignal);

    try {
        DevServer::GameServerOptions gameOptions;
        gameOptions.port = static_cast<int>(gamePort);
        gameOptions.keys = VantorEngine::Network::AesKeySettings::Load(keysFile);
        gameOptions.seed = static_cast<uint64_t>(seed);
        gameOptions.answerDelayMs = static_cast<int>(answerDelay);
        // Declared before `login`, so it is destroyed after it; the login options keep a reference
        // to it in gamePort.
        DevServer::DevGameServer game(std::move(gameOptions), WriteEvent);
        game.Start();

        DevServer::LoginServerOptions loginOptions;
        loginOptions.port = static_cast<int>(httpPort);
        loginOptions.serverVersion = version;
        loginOptions.answerDelayMs = static_cast<int>(answerDelay);
        // Asked again for each login answer, so the record carries the port the game server
        // reports at that moment.
        loginOptions.gamePort = [&game] { return game.Port(); };
        DevServer::DevLoginServer login(std::move(loginOptions), WriteEvent);
        login.Start();

        // Written after both Start calls, so whoever reads it can connect to either port at once.
        WriteEvent({{"event", "listening"}, {"game", game.Port()}, {"http", login.Port()}});

        DevServer::Control control(game, &login);
        ::fcntl(STDIN_FILENO, F_SETFL, ::fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
        // Holds input that has not reached its newline yet; one read may bring half a command or
        // several.
        std::string pending;
        while (!g_stop && !control.QuitRequested()) {
            // A pending sync is checked after every round; a short wait keeps its time limit.
            int events = game.Pump(control.HasPending() ? 10 : 100, STDIN_FILENO);
            for (const auto& due : control.DueEvents()) WriteEvent(due);
            // Hang-up and error lead to the read as well, since that is where the end of input is
            // noticed.
            if (!(events & (POLLIN | POLLHUP | POLLERR))) continue;
            char chunk[4096];
            ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
            // Standard input is non-blocking, so a wake-up with nothing to read comes here. A
            // blocking read would stop the game server, which is driven by this same loop.
            if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
            if (n <= 0) break;  // end of standard input
            pending.append(chunk, static_cast<size_t>(n));
            size_t nl;
            // Commands that follow a quit in the same chunk are not applied.
            while ((nl = pending.find('\n')) != std::string::npos && !control.QuitRequested()) {
                std::string line = pending.substr(0, nl);
                pending.erase(0, nl + 1);
                if (!line.empty() && line.back() == '\r') line.pop_back();
                // Blank lines are skipped here because Apply would answer them with an "empty
                // command" error.
                if (line.find_first_not_of(" \t") == std::string::npos) continue;
                nlohmann::json answer = control.Apply(line);
                // A null answer means the command is still waiting, as sync does; its event comes
                // later from DueEvents.
                if (!answer.is_null()) WriteEvent(answer);
            }
            // Looks again right after the commands, so a sync that is already satisfied is
            // answered without another Pump wait.
            for (const auto& due : control.DueEvents()) WriteEvent(due);
        }
        // The login server goes first because its answers ask the game server for its port.
        login.Stop();
        game.Stop();
        WriteEvent({{"event", "stopped"}});
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vantor_devserver: %s\n", Platform::ExceptionMessage(e).c_str());
        return 1;
    }
    return 0;
}
