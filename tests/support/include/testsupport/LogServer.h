#pragma once
// A loopback log server on an ephemeral port, run on its own thread: it takes the multipart
// uploads of the log uploader and records what arrived.
#include <memory>
#include <string>
#include <vector>

namespace TestSupport {

class LogServer {
public:
    struct Upload {
        std::string target, name, fileName, content;
        bool hasFile = false;
    };

    // Every upload is answered with this status.
    explicit LogServer(int status = 200);
    ~LogServer();
    LogServer(const LogServer&) = delete;
    LogServer& operator=(const LogServer&) = delete;

    void Stop();
    // "http://127.0.0.1:<port>"
    std::string Address() const;
    std::vector<Upload> Uploads() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace TestSupport
