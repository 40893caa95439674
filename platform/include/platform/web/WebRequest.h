#pragma once
// The engine's web request: one GET over libcurl's multi interface, driven on the main thread.
// Nothing blocks: every read of `isDone` (and the frame loop, once a frame) moves the
// transfers on, so both a busy loop and one poll per frame make progress.
//
// Accepted URLs: http://, https:// and file://; a path without scheme ("/data/app/x.ab") is
// read as that file. Redirects are followed to http(s) only, at most 5. Certificate checks
// stay on. A body larger than the cap fails the request.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Platform {

class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    static std::shared_ptr<WebRequest> Get(std::string url);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& url() const { return url_; }
    // Seconds for the whole transfer; 0 waits without limit.
    int timeout = 0;

    // Starts the transfer; a second call while it runs or after it ended does nothing.
    void SendWebRequest();
    // Moves the transfers on, then tells whether this one has ended.
    bool isDone();
    // 0..1; 1 once done.
    float downloadProgress() const;
    std::uint64_t downloadedBytes() const { return data_.size(); }
    // The HTTP status, 0 for file reads and failures before a response.
    long responseCode() const { return responseCode_; }
    // Null on success; else the transfer's text, the status line ("HTTP/1.1 404 Not Found")
    // for a status of 400 or more, or "Request timeout".
    const std::optional<std::string>& error() const { return error_; }
    // The body received (also for an error status).
    const std::string& data() const { return data_; }
    // Aborts a running transfer; the request then reads as done with the error "Request aborted".
    void Dispose();

    // Moves every running transfer on (the frame loop calls it once a frame).
    static void PumpAll();
    // Largest body accepted (256 MiB unless set).
    static void SetMaxBodyBytes(std::uint64_t bytes);
    static std::uint64_t maxBodyBytes();
    // Transfers running now.
    static int runningCount();
    // Why `url` is no http:// or https:// address a transfer could reach (no host, a port that is
    // no number from 1 to 65535, characters a URL cannot hold), or "" when it is one.
    static std::string HttpUrlProblem(const std::string& url);

private:
    struct Transfer;
    explicit WebRequest(std::string url);
    void Finish(int curlCode);

    std::string url_;
    std::string data_;
    std::string statusLine_;
    std::optional<std::string> error_;
    long responseCode_ = 0;
    std::int64_t expectedBytes_ = -1;
    bool sent_ = false;
    bool done_ = false;
    bool tooLarge_ = false;
    std::unique_ptr<Transfer> transfer_;
    friend struct WebRequestDriver;
};

}  // namespace Platform
