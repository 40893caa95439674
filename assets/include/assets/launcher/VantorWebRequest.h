#pragma once
// One download of the launcher: a GET of one URL with a timeout, an optional decompression, an
// optional check of the body's short digest against the digest in the file's name, and a
// completion handler that always runs from the main-thread queue.
//
// VantorSyncWebRequest drives the engine web request from a routine, one poll per frame; every
// download of the game is made that way. VantorAsyncWebRequest runs blocking transfers on a
// pool worker with up to three attempts.
#include <any>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/Disposable.h"
#include "engine/Routine.h"

namespace Platform {
class WebRequest;
}

namespace VantorEngine {

class VantorWebRequest;
using VantorWebRequestPtr = std::shared_ptr<VantorWebRequest>;

struct WebClientArgument {
    using Decompressor = std::function<std::string(const std::string& bytes, const std::any& param1)>;

    std::string url;
    // The digest-named local path the expected digest comes from; empty stands for none.
    std::string localPathWithDigest;
    bool checkDigest = false;
    // Seconds; a negative value is replaced by the default.
    int timeout = 30;
    std::any param1;
    Decompressor decompressor;
};

class VantorWebRequest : public Disposable, public std::enable_shared_from_this<VantorWebRequest> {
public:
    using HandlerFn = std::function<void(const VantorWebRequestPtr&)>;

    static constexpr double _ToleranceSpeed = 1024.0;
    static constexpr int _DefaultTimeout = 30;

    static VantorWebRequestPtr CreateSyncRequest(std::string url, std::string localPathWithDigest, bool checkDigest,
                                                 int timeout, std::any param1, WebClientArgument::Decompressor decompressor,
                                                 HandlerFn handler);
    // Nothing in the game calls this one.
    static VantorWebRequestPtr CreateAsyncRequest(std::string url, std::string localPathWithDigest, bool checkDigest,
                                                  int timeout, std::any param1,
                                                  WebClientArgument::Decompressor decompressor, HandlerFn handler);

    ~VantorWebRequest() override = default;

    const HandlerFn& Handler() const { return _handler; }
    void SetHandler(HandlerFn handler) { _handler = std::move(handler); }
    const std::string& Url() const { return _url; }
    void SetUrl(std::string url) { _url = std::move(url); }
    const WebClientArgument& Argument() const { return _argument; }
    void SetArgument(WebClientArgument argument);

    // Results; the thread variant writes them from a worker, so they are read under a lock.
    std::string Bytes() const;
    bool IsDone() const { return _isDone.load(); }
    float Progress() const { return _progress.load(); }
    std::optional<std::string> Error() const;

    // Starts a fresh attempt: the results of an earlier one are cleared first.
    virtual void Send();

    // The clock of the speed check, in milliseconds (tests step it by hand).
    using ClockFn = std::function<std::int64_t()>;
    static void SetClockForTests(ClockFn clock);

protected:
    VantorWebRequest(WebClientArgument argument, HandlerFn handler);

    void _DoDispose(bool isManualDisposing) override;

    void _CheckSpeed(std::uint64_t downloadedBytes);
    std::string _Decompress(const std::string& raw);
    bool _CheckDigest(const std::string& body);
    void _OnExitDownload();

    void _SetBytes(std::string bytes);
    void _SetError(std::optional<std::string> error);
    void _SetProgress(float progress) { _progress.store(progress); }
    static std::int64_t _NowMs();

    HandlerFn _handler;
    std::string _url;
    mutable std::mutex _resultLock;
    std::string _bytes;
    std::atomic<bool> _isDone{false};
    std::atomic<float> _progress{0};
    std::optional<std::string> _error;
    WebClientArgument _argument;
    std::int64_t _lastTime = 0;
    std::uint64_t _lastDownloadBytes = 0;
};

class VantorSyncWebRequest final : public VantorWebRequest {
public:
    VantorSyncWebRequest(WebClientArgument argument, HandlerFn handler)
        : VantorWebRequest(std::move(argument), std::move(handler)) {}
    void Send() override;

    // The engine request of the current attempt (null before the first Send).
    const std::shared_ptr<Platform::WebRequest>& EngineRequest() const { return _request; }

protected:
    void _DoDispose(bool isManualDisposing) override;

private:
    static Routine _StartRequest(std::shared_ptr<VantorSyncWebRequest> self, std::shared_ptr<Platform::WebRequest> request);
    std::shared_ptr<Platform::WebRequest> _request;
};

class VantorAsyncWebRequest final : public VantorWebRequest {
public:
    static constexpr int _MAXHTTPGETTIMES = 2;

    VantorAsyncWebRequest(WebClientArgument argument, HandlerFn handler)
        : VantorWebRequest(std::move(argument), std::move(handler)) {}
    void Send() override;

    // Milliseconds for the whole transfer of one attempt.
    int _DefaultTimeout = 20000;

    static std::string _GetUserAgent();

protected:
    void _DoDispose(bool isManualDisposing) override;

private:
    // The worker takes the URL of its Send, so a Dispose on the main thread never races it.
    void _StartThreadDownload(const std::string& url);
    bool _FetchHttpData(const std::string& url, std::string& data);
    void _RetryTooManyTimes(const std::string& url, const std::string& data);

    std::atomic<bool> _disposed{false};
};

}  // namespace VantorEngine
