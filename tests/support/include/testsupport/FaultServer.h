#pragma once
// A loopback HTTP server inside the test process for the faults a real static server cannot
// be made to show. It serves one folder at the request's literal path (a "//" stays in the
// log as sent), also below the prefixes "/s1" and "/s2" so one server stands in for several
// content servers, keeps a log of the paths asked for, and per full path injects a status, a
// closed connection, a delay, a held reply, a trickle, a replaced or truncated body or a corrupt
// zip.
// Bound to 127.0.0.1 on an ephemeral port; the destructor releases every held reply and stops.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace TestSupport {

class FaultServer {
public:
    explicit FaultServer(std::string folder);
    ~FaultServer();
    FaultServer(const FaultServer&) = delete;
    FaultServer& operator=(const FaultServer&) = delete;

    int port() const;
    // "http://127.0.0.1:<port>" and that followed by the path.
    std::string BaseUrl() const;
    std::string Url(const std::string& path) const;

    // Faults of one request path (the full path, prefix included); a new one replaces the old.
    void SetStatus(const std::string& path, int status);
    void SetClosed(const std::string& path);
    void SetDelay(const std::string& path, int milliseconds);
    // Holds the replies to `path` until `Release(path)`, so a test decides when each ends
    // instead of racing delays against the machine's load.
    void Hold(const std::string& path);
    void Release(const std::string& path);
    // Sends the body in small pieces, about `bytesPerSecond` a second.
    void SetTrickle(const std::string& path, int bytesPerSecond);
    void SetBody(const std::string& path, std::string body);
    void SetTruncated(const std::string& path, std::size_t bytes);
    // A body that starts like a zip archive and is none.
    void SetCorruptZip(const std::string& path);
    void ClearFaults();

    // The paths requested so far, in order.
    std::vector<std::string> Requests() const;
    int RequestCount(const std::string& path) const;

    static const std::string& CorruptZipBytes();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace TestSupport
