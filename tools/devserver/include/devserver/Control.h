#pragma once
// The control commands of the development servers, one a line:
//   quit
//   hold ID | release ID | delay ID MS          answers of message id ID (MS 0: no delay); the id
//                                               of a request is refused, naming its answers
//   heartbeat silent|answer
//   handshake emptykey|normal
//   createrole STATE                            state of the role-creation answer
//   reconnect CODE                              respCode of the reconnect answer
//   push CONN ID [JSON]                         any message, under the connection's codec
//   burst CONN N ID [JSON]                      N copies at once
//   raw CONN HEX                                bytes as they are
//   split CONN                                  the next frame one byte at a time
//   drop CONN [N]                               now, or after N more frames
//   chaos P                                     drop chance per game frame (0: off)
//   refuse on|off                               no listener while on
//   fault ID N drop|lose|logout                 the Nth request of id ID from now on drops the
//                                               connection as it arrives, loses its answers, or
//                                               is not taken: the server logs the session out
//   http code N | http emptyserver | http notjson | http hold | http release | http normal
//   sync PORT BYTES                             answered once the connection from client port
//                                               PORT has read BYTES bytes and written all it
//                                               queued: {"event":"ok","command":"sync","port":PORT,
//                                               "bytes":BYTES,"sent":N} with N the bytes written
//                                               to it in all
// CONN is a connection id or "last", the newest live connection.
#include <nlohmann/json.hpp>
#include <chrono>
#include <string>
#include <vector>

namespace DevServer {

class DevGameServer;
class DevLoginServer;

class Control {
public:
    Control(DevGameServer& game, DevLoginServer* login) : game_(game), login_(login) {}

    static constexpr int SyncTimeoutMs = 10000;

    // Applies one line; the result is the event that reports it: {"event":"ok","command":...}
    // or {"event":"error","command":...,"reason":...}; null for a sync, which DueEvents answers.
    nlohmann::json Apply(const std::string& line);
    // The answers of syncs that have settled or run out of time; call after every pump.
    std::vector<nlohmann::json> DueEvents();
    bool HasPending() const { return !syncs_.empty(); }
    bool QuitRequested() const { return quit_; }

private:
    DevGameServer& game_;
    DevLoginServer* login_;
    bool quit_ = false;
    struct Sync {
        int port;
        uint64_t bytes;
        std::chrono::steady_clock::time_point deadline;
    };
    std::vector<Sync> syncs_;
};

}  // namespace DevServer
