#pragma once
// The development login server: answers a GET on any path with the JSON that names the game
// server, and reports every query. It runs on cpp-httplib's own threads; its knobs may be
// set from any thread.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "devserver/Events.h"

namespace httplib {
class Server;
}

namespace DevServer {

struct LoginServerOptions {
    int port = 0;  // 0: an ephemeral port
    std::string serverVersion = "1.0.0";
    int serverId = 7;
    int answerDelayMs = 0;  // each answer that much later
    // The game server's port at the time of each answer.
    std::function<int()> gamePort;
};

class DevLoginServer {
public:
    DevLoginServer(LoginServerOptions options, EventSink sink);
    ~DevLoginServer();
    DevLoginServer(const DevLoginServer&) = delete;
    DevLoginServer& operator=(const DevLoginServer&) = delete;

    // Binds 127.0.0.1 and starts serving; throws Platform::IOException naming the port.
    void Start();
    // Lets held requests go unanswered (their connections close) and stops serving.
    void Stop();
    int Port() const { return port_; }

    // The answer's shape, until Normal.
    void SetCode(int code);
    void SetEmptyServer(bool empty);
    void SetNotJson(bool notJson);
    // Holds every request until Release (then they get the answer of that moment).
    void SetHold(bool hold);
    void Normal();

    // The body a GET gets now.
    std::string AnswerBody() const;

private:
    LoginServerOptions options_;
    EventSink sink_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    int code_ = 200;
    bool emptyServer_ = false;
    bool notJson_ = false;
    bool hold_ = false;
    bool stopping_ = false;
};

}  // namespace DevServer
