/*
 * Fetches http, https and file URLs without blocking, by driving all requests through one shared
 * libcurl multi handle. Sending registers an easy handle with the driver, and each poll of an
 * unfinished request pumps every running transfer. The callbacks fill the owning request's body,
 * status line and expected size while a pump runs. On completion the pump calls Finish, which sets
 * the error, releases the handle and marks the request done. Disposing or destroying a request
 * removes its handle, so no callback reaches it afterwards.
 */
#include "platform/web/WebRequest.h"

#include <curl/curl.h>

#include <cctype>
#include <map>
#include <memory>
#include <string>

#include "WebMessages.h"
#include "platform/Format.h"

namespace Platform {

// Per-transfer state that libcurl points back to through the user pointers. It has to stay at one
// address until the easy handle is cleaned up.
struct WebRequest::Transfer {
    WebRequest* owner = nullptr;
    CURL* easy = nullptr;
    // libcurl writes into this buffer during the transfer, so it lives as long as the handle does.
    char errors[CURL_ERROR_SIZE] = {};

    // Any return other than n makes libcurl fail the transfer. The flag lets Finish tell this case
    // from other write errors.
    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        WebRequest& r = *static_cast<Transfer*>(user)->owner;
        const size_t n = size * count;
        if (r.data_.size() + n > maxBodyBytes()) {
            r.tooLarge_ = true;
            return 0;  // aborts the transfer
        }
        r.data_.append(data, n);
        return n;
    }
    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        WebRequest& r = *static_cast<Transfer*>(user)->owner;
        const size_t n = size * count;
        std::string line(data, n);
        // Each response of a redirect chain starts with its own status line.
        if (line.rfind("HTTP/", 0) == 0) {
            while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
            r.statusLine_ = line;
            r.data_.clear();
            // Back to unknown, so the size of a redirect response is not used for the final one.
            r.expectedBytes_ = -1;
        }
        return n;
    }
    static int OnProgress(void* user, curl_off_t total, curl_off_t, curl_off_t, curl_off_t) {
        WebRequest& r = *static_cast<Transfer*>(user)->owner;
        // libcurl reports 0 while the size is unknown, and the earlier value then stays.
        if (total > 0) r.expectedBytes_ = total;
        return 0;
    }
};

// The one multi handle and the requests running on it (main thread only).
struct WebRequestDriver {
    CURLM* multi = nullptr;
    std::map<CURL*, WebRequest*> running;
    // 256 MiB until SetMaxBodyBytes changes it.
    std::uint64_t maxBody = 256ull << 20;

    static WebRequestDriver& Get() {
        static auto* d = [] {
            curl_global_init(CURL_GLOBAL_DEFAULT);
            auto* driver = new WebRequestDriver();
            driver->multi = curl_multi_init();
            return driver;
        }();
        return *d;
    }

    // Advances every running transfer, not just that of the caller, so polling one request can
    // finish others.
    void Pump() {
        if (running.empty()) return;
        int still = 0;
        curl_multi_perform(multi, &still);
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = running.find(msg->easy_handle);
            // The result is read before Finish runs, because removing the handle invalidates msg.
            if (it != running.end()) it->second->Finish(static_cast<int>(msg->data.result));
        }
    }

    // The handle has to leave the multi handle before it is cleaned up.
    void Remove(CURL* easy) {
        running.erase(easy);
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
    }
};

namespace {

bool HasScheme(const std::string& url, const char* scheme) {
    const size_t n = std::char_traits<char>::length(scheme);
    if (url.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
}

// "/a b/c" -> "file:///a%20b/c": only unreserved characters and '/' stay as they are.
std::string FileUrlOf(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string out = "file://";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            // Each byte is escaped by itself, high half first: a space is 0x20 and becomes "%20".
            // A multi-byte character gives one escape per byte.
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

}  // namespace

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::shared_ptr<WebRequest>(new WebRequest(std::move(url)));
}

WebRequest::WebRequest(std::string url) : url_(std::move(url)) {}

WebRequest::~WebRequest() {
    if (transfer_) WebRequestDriver::Get().Remove(transfer_->easy);
}

// Works once per request; later calls return at the first line. An unsupported scheme finishes the
// request at once with an error and creates no handle.
void WebRequest::SendWebRequest() {
    if (sent_) return;
    sent_ = true;
    std::string target = url_;
    if (!target.empty() && target.front() == '/') target = FileUrlOf(target);
    if (!HasScheme(target, "http://") && !HasScheme(target, "https://") && !HasScheme(target, "file://")) {
        error_ = Format(WebMessages::Unsupported, url_);
        done_ = true;
        return;
    }
    WebRequestDriver& driver = WebRequestDriver::Get();
    transfer_ = std::make_unique<Transfer>();
    transfer_->owner = this;
    CURL* easy = curl_easy_init();
    transfer_->easy = easy;
    // libcurl copies the string, so the local target may go out of scope.
    curl_easy_setopt(easy, CURLOPT_URL, target.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // A redirect may not lead to a file URL, although the first URL may be one.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer_->errors);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer_.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer_.get());
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Transfer::OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, transfer_.get());
    // Without this libcurl does not call the progress function, and the expected size would stay
    // unknown.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    // Rejects a body whose announced size is over the limit; OnBody covers sizes that are not
    // known beforehand.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBodyBytes()));
    // The timeout counts seconds, and zero or less sets no limit: 3 becomes 3000 ms.
    if (timeout > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout) * 1000L);
    driver.running[easy] = this;
    curl_multi_add_handle(driver.multi, easy);
    // Starts the transfer at once. Finish may already run in here and reset transfer_, so nothing
    // after this may use it.
    driver.Pump();
}

// Turns the curl result into the request's final state. The checks run from the most specific
// cause to the HTTP status, and the first match sets the error.
void WebRequest::Finish(int code) {
    CURL* easy = transfer_->easy;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &responseCode_);
    const auto result = static_cast<CURLcode>(code);
    if (result == CURLE_OPERATION_TIMEDOUT) {
        error_ = WebMessages::Timeout;
    } else if (tooLarge_ || result == CURLE_FILESIZE_EXCEEDED) {
        error_ = Format(WebMessages::TooLarge, std::to_string(maxBodyBytes()));
        // Drops the part received before the limit was hit.
        data_.clear();
    } else if (result != CURLE_OK) {
        // Prefers the detailed text of this transfer over the general one for the code.
        error_ = transfer_->errors[0] ? std::string(transfer_->errors) : std::string(curl_easy_strerror(result));
    } else if (responseCode_ >= 400) {
        error_ = statusLine_.empty() ? "HTTP " + std::to_string(responseCode_) : statusLine_;
    }
    // The handle goes before transfer_, since it still holds pointers into it.
    WebRequestDriver::Get().Remove(easy);
    transfer_.reset();
    done_ = true;
}

// Polling moves the transfers forward, so a loop waiting on this needs no separate pump.
bool WebRequest::isDone() {
    if (!done_) WebRequestDriver::Get().Pump();
    return done_;
}

// Stays 0 while the size is unknown; 50 of 200 expected bytes give 0.25.
float WebRequest::downloadProgress() const {
    if (done_) return 1.0f;
    if (expectedBytes_ <= 0) return 0.0f;
    return std::min(1.0f, static_cast<float>(data_.size()) / static_cast<float>(expectedBytes_));
}

// Cancels a running transfer with the aborted error. A finished request has no transfer left, so
// its own result stays.
void WebRequest::Dispose() {
    if (transfer_) {
        WebRequestDriver::Get().Remove(transfer_->easy);
        transfer_.reset();
        error_ = WebMessages::Aborted;
    }
    // Marking it sent as well keeps a disposed request from being started later.
    sent_ = done_ = true;
}

void WebRequest::PumpAll() { WebRequestDriver::Get().Pump(); }

void WebRequest::SetMaxBodyBytes(std::uint64_t bytes) { WebRequestDriver::Get().maxBody = bytes; }
std::uint64_t WebRequest::maxBodyBytes() { return WebRequestDriver::Get().maxBody; }
int WebRequest::runningCount() { return static_cast<int>(WebRequestDriver::Get().running.size()); }

// Returns an empty string for a usable URL, otherwise a short reason beginning in lower case.
std::string WebRequest::HttpUrlProblem(const std::string& url) {
    if (!HasScheme(url, "http://") && !HasScheme(url, "https://")) return "not http:// or https://";
    // The transfer's own parser, so what passes here is what the transfer reads.
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), &curl_url_cleanup);
    if (!parsed) return "out of memory";
    if (const CURLUcode code = curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0); code != CURLUE_OK) {
        std::string why = curl_url_strerror(code);
        if (!why.empty()) why[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(why[0])));
        return why;
    }
    char* port = nullptr;
    // Fails when the URL names no port, which is fine here since the scheme's default applies.
    if (curl_url_get(parsed.get(), CURLUPART_PORT, &port, 0) == CURLUE_OK) {
        const bool zero = std::string(port) == "0";
        curl_free(port);
        // Accepted by the parser, but no connection can be made to it.
        if (zero) return "port 0";
    }
    return {};
}

}  // namespace Platform
