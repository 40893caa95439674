#pragma once
// The control commands of the development servers, one a line:
//   quit
//   hold ID | release ID | delay ID MS          answers of message id ID (MS 0: no delay)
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
//   http code N | http emptyserver | http notjson | http hold | http release | http normal
// CONN is a connection id or "last", the newest live connection.
#include <nlohmann/json.hpp>
#include <string>

namespace DevServer {

class DevGameServer;
class DevLoginServer;

class Control {
public:
    Control(DevGameServer& game, DevLoginServer* login) : game_(game), login_(login) {}

    // Applies one line; the result is the event that reports it: {"event":"ok","command":...}
    // or {"event":"error","command":...,"reason":...}.
    nlohmann::json Apply(const std::string& line);
    bool QuitRequested() const { return quit_; }

private:
    DevGameServer& game_;
    DevLoginServer* login_;
    bool quit_ = false;
};

}  // namespace DevServer
