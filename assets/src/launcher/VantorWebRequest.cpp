#include "assets/launcher/VantorWebRequest.h"

#include <curl/curl.h>

#include <chrono>
#include <exception>
#include <mutex>
#include <stdexcept>

#include "assets/launcher/LauncherMessages.h"
#include "engine/ApplicationPathTool.h"
#include "engine/Console.h"
#include "engine/CoroutineManager.h"
#include "engine/Loom.h"
#include "engine/Md5Utilities.h"
#include "engine/OS.h"
#include "platform/web/WebRequest.h"

namespace VantorEngine {

namespace M = DownloadMessages;

namespace {

VantorWebRequest::ClockFn& Clock() {
    static VantorWebRequest::ClockFn clock;
    return clock;
}

// Every failed request shares one empty body.
const std::string& EmptyBytes() {
    static const std::string empty;
    return empty;
}

WebClientArgument MakeArgument(std::string url, std::string localPathWithDigest, bool checkDigest, int timeout,
                               std::any param1, WebClientArgument::Decompressor decompressor) {
    WebClientArgument a;
    a.url = std::move(url);
    a.localPathWithDigest = std::move(localPathWithDigest);
    a.checkDigest = checkDigest;
    a.timeout = timeout;
    a.param1 = std::move(param1);
    a.decompressor = std::move(decompressor);
    return a;
}

int NormalTimeout(int timeout) { return timeout < 0 ? VantorWebRequest::_DefaultTimeout : timeout; }

}  // namespace

VantorWebRequestPtr VantorWebRequest::CreateSyncRequest(std::string url, std::string localPathWithDigest, bool checkDigest,
                                                        int timeout, std::any param1,
                                                        WebClientArgument::Decompressor decompressor, HandlerFn handler) {
    return std::make_shared<VantorSyncWebRequest>(
        MakeArgument(std::move(url), std::move(localPathWithDigest), checkDigest, timeout, std::move(param1),
                     std::move(decompressor)),
        std::move(handler));
}

VantorWebRequestPtr VantorWebRequest::CreateAsyncRequest(std::string url, std::string localPathWithDigest,
                                                         bool checkDigest, int timeout, std::any param1,
                                                         WebClientArgument::Decompressor decompressor, HandlerFn handler) {
    auto request = std::make_shared<VantorAsyncWebRequest>(
        MakeArgument(std::move(url), std::move(localPathWithDigest), checkDigest, timeout, std::move(param1),
                     std::move(decompressor)),
        std::move(handler));
    request->_DefaultTimeout = 20000;
    return request;
}

VantorWebRequest::VantorWebRequest(WebClientArgument argument, HandlerFn handler) : _handler(std::move(handler)) {
    SetArgument(std::move(argument));
}

void VantorWebRequest::SetArgument(WebClientArgument argument) {
    _argument = std::move(argument);
    _url = _argument.url;
    _argument.timeout = NormalTimeout(_argument.timeout);
}

std::string VantorWebRequest::Bytes() const {
    std::lock_guard<std::mutex> guard(_resultLock);
    return _bytes;
}

std::optional<std::string> VantorWebRequest::Error() const {
    std::lock_guard<std::mutex> guard(_resultLock);
    return _error;
}

void VantorWebRequest::_SetBytes(std::string bytes) {
    std::lock_guard<std::mutex> guard(_resultLock);
    _bytes = std::move(bytes);
}

void VantorWebRequest::_SetError(std::optional<std::string> error) {
    std::lock_guard<std::mutex> guard(_resultLock);
    _error = std::move(error);
}

void VantorWebRequest::SetClockForTests(ClockFn clock) { Clock() = std::move(clock); }

std::int64_t VantorWebRequest::_NowMs() {
    if (Clock()) return Clock()();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void VantorWebRequest::Send() {
    _SetError(std::nullopt);
    _SetBytes({});
    _isDone.store(false);
    _progress.store(0);
    _lastDownloadBytes = 0;
    _lastTime = _NowMs();
}

void VantorWebRequest::_DoDispose(bool) {
    _url.clear();
    _handler = nullptr;
    _argument = WebClientArgument{};
    _SetError(std::nullopt);
    _isDone.store(false);
    _progress.store(0);
    _SetBytes({});
}

void VantorWebRequest::_CheckSpeed(std::uint64_t downloadedBytes) {
    const std::int64_t now = _NowMs();
    const double elapsed = static_cast<double>(now - _lastTime) * 0.001;
    if (elapsed < 2) return;
    const double received = downloadedBytes >= _lastDownloadBytes ? static_cast<double>(downloadedBytes - _lastDownloadBytes) : 0.0;
    const double speed = received / elapsed;
    if (speed < _ToleranceSpeed) Console::LogError(M::TooSlow, speed);
    _lastDownloadBytes = downloadedBytes;
    _lastTime = now;
}

std::string VantorWebRequest::_Decompress(const std::string& raw) {
    if (!_argument.decompressor) return raw;
    try {
        return _argument.decompressor(raw, _argument.param1);
    } catch (const std::exception& e) {
        Console::LogError(M::DecompressError, std::string(e.what()));
    } catch (...) {
        Console::LogError(M::DecompressError, std::string("unknown exception"));
    }
    return raw;
}

bool VantorWebRequest::_CheckDigest(const std::string& body) {
    if (!_argument.checkDigest) return true;
    std::string expected;
    if (!ApplicationPathTool::ExtractDigest(_argument.localPathWithDigest, expected)) return false;
    const std::string real = Md5Utilities::GetShortDigest(body);
    if (expected != real) {
        Console::LogError(M::DigestError, _url, expected, real);
        return false;
    }
    return true;
}

void VantorWebRequest::_OnExitDownload() {
    WebClientArgument reduced;
    reduced.url = _argument.url;
    reduced.checkDigest = _argument.checkDigest;
    reduced.timeout = NormalTimeout(_argument.timeout);
    reduced.param1 = _argument.param1;
    _argument = std::move(reduced);
    _url = _argument.url;
    if (_handler) {
        // The queued call keeps the request alive: a caller may hold it only through the handler.
        // A Dispose before the queue drains clears the handler, and nobody is told.
        Loom::Instance().QueueOnMainThread([self = shared_from_this()] {
            if (auto handler = self->_handler) handler(self);
        });
    }
    _isDone.store(true);
}

// ---- main-thread variant

void VantorSyncWebRequest::Send() {
    VantorWebRequest::Send();
    if (_request) _request->Dispose();
    _request = Platform::WebRequest::Get(_url);
    _request->timeout = _argument.timeout;
    auto self = std::static_pointer_cast<VantorSyncWebRequest>(shared_from_this());
    CoroutineManager::StartCoroutine(_StartRequest(std::move(self), _request));
}

Routine VantorSyncWebRequest::_StartRequest(std::shared_ptr<VantorSyncWebRequest> self,
                                            std::shared_ptr<Platform::WebRequest> request) {
    request->SendWebRequest();
    co_yield nullptr;
    // A later Send or a Dispose replaced or dropped this attempt's engine request.
    while (self->_request == request && !request->isDone()) {
        self->_SetProgress(request->downloadProgress());
        self->_CheckSpeed(request->downloadedBytes());
        co_yield nullptr;
    }
    if (self->_request != request || self->IsDisposed()) co_return;
    if (request->error()) {
        self->_SetError(*request->error());
        self->_SetBytes(EmptyBytes());
        self->_OnExitDownload();
        co_return;
    }
    self->_SetProgress(1);
    const std::string& body = request->data();
    std::string decompressed = self->_Decompress(body);
    if (self->_CheckDigest(decompressed)) {
        self->_SetBytes(std::move(decompressed));
        co_yield nullptr;
        if (self->_request != request || self->IsDisposed()) co_return;
        self->_OnExitDownload();
    } else {
        self->_SetError(Platform::Format(M::WrongMd5, self->_url));
        self->_SetBytes(body);
        self->_OnExitDownload();
    }
}

void VantorSyncWebRequest::_DoDispose(bool isManualDisposing) {
    VantorWebRequest::_DoDispose(isManualDisposing);
    if (_request) _request->Dispose();
    _request.reset();
}

// ---- worker variant

std::string VantorAsyncWebRequest::_GetUserAgent() {
    if (OS::IsEditor()) return {};
    switch (OS::runtimeTarget()) {
        case OS::RuntimeTarget::iOS: return M::UserAgentIos;
        case OS::RuntimeTarget::Android: return M::UserAgentAndroid;
        default: return M::UserAgentDesktop;
    }
}

void VantorAsyncWebRequest::Send() {
    VantorWebRequest::Send();
    // libcurl's global set-up is not thread-safe; do it here, on the caller's thread.
    static std::once_flag curlInit;
    std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    auto self = std::static_pointer_cast<VantorAsyncWebRequest>(shared_from_this());
    Loom::Instance().RunAsync([self, url = _url] { self->_StartThreadDownload(url); });
}

void VantorAsyncWebRequest::_StartThreadDownload(const std::string& url) {
    std::string data;
    for (int attempt = 1;; ++attempt) {
        if (_disposed.load()) return;
        if (_FetchHttpData(url, data)) {
            std::string decompressed = _Decompress(data);
            if (_CheckDigest(decompressed)) {
                _SetBytes(std::move(decompressed));
                _OnExitDownload();
                return;
            }
        }
        if (attempt > _MAXHTTPGETTIMES) {
            _RetryTooManyTimes(url, data);
            _SetBytes(data);
            _OnExitDownload();
            return;
        }
        Console::Log(M::ThreadRetry, url, attempt, _disposed.load());
    }
}

namespace {

struct FetchState {
    VantorAsyncWebRequest* owner = nullptr;
    std::string* data = nullptr;
    std::uint64_t received = 0;
    std::uint64_t cap = 0;
    const std::atomic<bool>* disposed = nullptr;
    std::function<void(std::uint64_t)> onRead;
    std::string failure;
};

size_t OnBody(char* ptr, size_t size, size_t count, void* user) {
    auto* s = static_cast<FetchState*>(user);
    const size_t n = size * count;
    if (s->disposed->load()) {
        s->failure = M::Disposed;
        return 0;
    }
    if (s->received + n > s->cap) {
        s->failure = Platform::Format(M::BodyTooLarge, std::to_string(s->cap));
        return 0;
    }
    if (s->data->size() < s->received + n) s->data->resize(s->received + n);
    s->data->replace(static_cast<size_t>(s->received), n, ptr, n);
    s->received += n;
    s->onRead(s->received);
    return n;
}

}  // namespace

bool VantorAsyncWebRequest::_FetchHttpData(const std::string& url, std::string& data) {
    FetchState state;
    state.owner = this;
    state.data = &data;
    state.cap = Platform::WebRequest::maxBodyBytes();
    state.disposed = &_disposed;
    char errors[CURL_ERROR_SIZE] = {0};
    CURL* easy = curl_easy_init();
    try {
        if (!easy) throw std::runtime_error("curl_easy_init failed");
        const std::string agent = _GetUserAgent();
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_PROXY, "");
        curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");
        curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errors);
        if (!agent.empty()) curl_easy_setopt(easy, CURLOPT_USERAGENT, agent.c_str());
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(_DefaultTimeout));
        // The read/write time-out: a connection that moves nothing for 10 s fails.
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, 10000L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, 10L);
        // Refuse a declared length above the cap before any body is taken.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(state.cap));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &state);
        state.onRead = [this, easy](std::uint64_t received) {
            curl_off_t length = -1;
            curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
            if (length > 0) _SetProgress(static_cast<float>(static_cast<double>(received) / static_cast<double>(length)));
            if (length <= 0 || static_cast<std::uint64_t>(length) != received) _CheckSpeed(received);
        };
        const CURLcode code = curl_easy_perform(easy);
        if (code != CURLE_OK) {
            std::string text = !state.failure.empty() ? state.failure
                               : code == CURLE_FILESIZE_EXCEEDED ? Platform::Format(M::BodyTooLarge, std::to_string(state.cap))
                               : errors[0]                       ? std::string(errors)
                                                                 : std::string(curl_easy_strerror(code));
            throw std::runtime_error(text);
        }
        data.resize(static_cast<size_t>(state.received));
        curl_easy_cleanup(easy);
        return true;
    } catch (const std::exception& e) {
        if (easy) curl_easy_cleanup(easy);
        data.resize(static_cast<size_t>(state.received));
        if (!Error()) _SetError(std::string(e.what()));
        Console::Log(M::FetchError, url, static_cast<double>(state.received), Error().value_or(""));
        return false;
    }
}

void VantorAsyncWebRequest::_RetryTooManyTimes(const std::string& url, const std::string& data) {
    Console::LogError(M::RetryTooMany, url, Md5Utilities::GetShortDigest(data));
    if (!Error()) _SetError(std::string(M::RetryTooManyError));
}

void VantorAsyncWebRequest::_DoDispose(bool isManualDisposing) {
    _disposed.store(true);
    VantorWebRequest::_DoDispose(isManualDisposing);
}

}  // namespace VantorEngine
