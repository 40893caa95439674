/*
 * Runs an HTTP server on its own thread that serves a folder and misbehaves on request. The test's
 * thread edits a map of faults by path; each request is logged, takes a copy of its path's entry
 * and is answered by Handle accordingly. One mutex guards the shared state, and one condition
 * variable wakes delayed, held and trickling replies when something is released or the server
 * stops. Shutdown depends on that wake-up, because the destructor joins the server thread.
 */
#include "testsupport/FaultServer.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

namespace TestSupport {

namespace fs = std::filesystem;

namespace {

// The defaults mean an ordinary reply. Each setter changes only its own field, so settings for one
// path combine: a delay and a status give a late error.
struct Fault {
    std::optional<int> status;
    bool closed = false;
    int delayMs = 0;
    bool held = false;
    int trickleBytesPerSecond = 0;
    std::optional<std::string> body;
    std::optional<std::size_t> truncated;
};

// The folder-relative part of a request path: without "/s1" or "/s2", refused when it leaves
// the folder.
std::optional<std::string> RelativePath(const std::string& path) {
    std::string rest = path;
    for (const char* prefix : {"/s1/", "/s2/"}) {
        // The closing slash is part of the match, so "/s10/a" keeps its first folder.
        if (rest.rfind(prefix, 0) == 0) {
            // Three characters go and the slash stays: "/s1/ui/a.ab" becomes "/ui/a.ab", and the
            // loop below makes it "ui/a.ab".
            rest = rest.substr(3);
            break;
        }
    }
    while (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
    // A plain substring test, so a name such as "a..b" is refused as well.
    if (rest.empty() || rest.find("..") != std::string::npos || rest.find('\\') != std::string::npos) return std::nullopt;
    return rest;
}

}  // namespace

// `lock` guards stopping, faults and requests. folder and port are set before the server thread
// starts and do not change afterwards.
struct FaultServer::Impl {
    std::string folder;
    httplib::Server http;
    int port = 0;
    std::thread thread;
    mutable std::mutex lock;
    std::condition_variable released;
    bool stopping = false;
    std::map<std::string, Fault> faults;
    std::vector<std::string> requests;

    // Waits up to `ms`, less when the server stops; false once stopping.
    bool Nap(int ms) {
        // The predicate looks only at `stopping`, so a Release meant for some path does not cut a
        // delay short. wait_for returns the predicate's value, hence the negation.
        std::unique_lock<std::mutex> guard(lock);
        return !released.wait_for(guard, std::chrono::milliseconds(ms), [this] { return stopping; });
    }

    // Waits until the path is released; false once stopping. The far bound only keeps a
    // forgotten hold from hanging a test run.
    bool AwaitRelease(const std::string& path) {
        std::unique_lock<std::mutex> guard(lock);
        // The path is looked up again at each wake-up, because ClearFaults may have erased the
        // entry meanwhile. When the time runs out, the reply goes ahead as if released.
        released.wait_for(guard, std::chrono::minutes(2), [&] {
            auto it = faults.find(path);
            return stopping || it == faults.end() || !it->second.held;
        });
        return !stopping;
    }

    // The order decides which setting wins: delay, hold, choice of body, status, truncation,
    // closing, trickle. A status therefore hides the three after it.
    void Handle(const httplib::Request& req, httplib::Response& res) {
        Fault fault;
        {
            std::lock_guard<std::mutex> guard(lock);
            // Logged before any waiting, so a test can see that a held request has arrived.
            requests.push_back(req.path);
            auto it = faults.find(req.path);
            // Copied so that the lock is free while the reply waits. Later edits do not reach this
            // reply, apart from a release, which AwaitRelease looks up itself.
            if (it != faults.end()) fault = it->second;
        }
        if (fault.delayMs > 0 && !Nap(fault.delayMs)) {
            res.status = 503;
            return;
        }
        if (fault.held && !AwaitRelease(req.path)) {
            res.status = 503;
            return;
        }
        std::string body;
        if (fault.body) {
            body = *fault.body;
        } else {
            auto rel = RelativePath(req.path);
            std::error_code ec;
            const fs::path file = rel ? fs::path(folder) / *rel : fs::path();
            if (!rel || !fs::is_regular_file(file, ec)) {
                // A status set for a path without a file still applies, but with this body instead
                // of the "fault" text.
                res.status = fault.status.value_or(404);
                res.set_content("Not Found", "text/plain");
                return;
            }
            std::ifstream in(file, std::ios::binary);
            body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        if (fault.status) {
            res.status = *fault.status;
            res.set_content("fault " + std::to_string(*fault.status), "text/plain");
            return;
        }
        // Only shortens; a limit at or above the body's size leaves it whole. The promised length
        // is that of the shortened body, so the client sees a complete but smaller reply.
        if (fault.truncated && *fault.truncated < body.size()) body.resize(*fault.truncated);
        if (fault.closed) {
            // Headers promise the whole body, then the connection ends without it.
            const std::size_t length = body.size() + 1;
            res.set_content_provider(length, "application/octet-stream",
                                     [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
            return;
        }
        if (fault.trickleBytesPerSecond > 0) {
            // The provider runs after Handle has returned, so the body moves into storage that the
            // lambda shares.
            auto shared = std::make_shared<std::string>(std::move(body));
            const int rate = fault.trickleBytesPerSecond;
            res.set_content_provider(
                shared->size(), "application/octet-stream",
                [this, shared, rate](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    // About a tenth of the rate ten times a second.
                    const std::size_t piece = std::max<std::size_t>(1, static_cast<std::size_t>(rate) / 10);
                    // At a rate of 1000 each nap is followed by 100 bytes. At 5 the division gives
                    // 0 and the lower bound of 1 applies, about 10 bytes a second. Returning false
                    // breaks off the reply when the server stops.
                    if (!Nap(100)) return false;
                    // The last piece takes what is left: 250 bytes in pieces of 100 go out as 100,
                    // 100 and 50.
                    const std::size_t n = std::min(piece, shared->size() - offset);
                    return sink.write(shared->data() + offset, n);
                });
            return;
        }
        res.set_content(body, "application/octet-stream");
    }

    // Creates a default entry for a new path. `edit` runs under the lock, so it must not take the
    // lock itself.
    void Set(const std::string& path, const std::function<void(Fault&)>& edit) {
        std::lock_guard<std::mutex> guard(lock);
        edit(faults[path]);
    }
};

FaultServer::FaultServer(std::string folder) : impl_(std::make_unique<Impl>()) {
    impl_->folder = std::move(folder);
    Impl* impl = impl_.get();
    impl->http.Get(".*", [impl](const httplib::Request& req, httplib::Response& res) { impl->Handle(req, res); });
    // One request per connection, so stopping never waits for an idle kept-alive one.
    impl->http.set_keep_alive_max_count(1);
    // Binding comes before the thread starts, so the port the system chose is known to the
    // handlers and to port().
    impl->port = impl->http.bind_to_any_port("127.0.0.1");
    if (impl->port <= 0) throw std::runtime_error("the fault server cannot bind 127.0.0.1");
    impl->thread = std::thread([impl] { impl->http.listen_after_bind(); });
    // listen_after_bind blocks its thread, so the constructor polls until the server runs, for at
    // most five seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!impl->http.is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!impl->http.is_running()) {
        // The destructor does not run when a constructor throws, and destroying a joinable
        // std::thread terminates the process, so the thread is joined here.
        impl->http.stop();
        impl->thread.join();
        throw std::runtime_error("the fault server did not start");
    }
}

FaultServer::~FaultServer() {
    {
        // Changed under the lock so that a waiter cannot test the old value and then miss the
        // notification.
        std::lock_guard<std::mutex> guard(impl_->lock);
        impl_->stopping = true;
    }
    // Wakes the waiting handlers before the join, which would otherwise last until their delays or
    // holds ran out.
    impl_->released.notify_all();
    impl_->http.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

int FaultServer::port() const { return impl_->port; }
std::string FaultServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(impl_->port); }
std::string FaultServer::Url(const std::string& path) const { return BaseUrl() + path; }

void FaultServer::SetStatus(const std::string& path, int status) {
    impl_->Set(path, [status](Fault& f) { f.status = status; });
}
void FaultServer::SetClosed(const std::string& path) {
    impl_->Set(path, [](Fault& f) { f.closed = true; });
}
void FaultServer::SetDelay(const std::string& path, int milliseconds) {
    impl_->Set(path, [milliseconds](Fault& f) { f.delayMs = milliseconds; });
}
void FaultServer::Hold(const std::string& path) {
    impl_->Set(path, [](Fault& f) { f.held = true; });
}
void FaultServer::Release(const std::string& path) {
    impl_->Set(path, [](Fault& f) { f.held = false; });
    // Wakes all waiters, since several requests may be held; each checks its own path again.
    impl_->released.notify_all();
}
void FaultServer::SetTrickle(const std::string& path, int bytesPerSecond) {
    impl_->Set(path, [bytesPerSecond](Fault& f) { f.trickleBytesPerSecond = bytesPerSecond; });
}
void FaultServer::SetBody(const std::string& path, std::string body) {
    impl_->Set(path, [&body](Fault& f) { f.body = std::move(body); });
}
void FaultServer::SetTruncated(const std::string& path, std::size_t bytes) {
    impl_->Set(path, [bytes](Fault& f) { f.truncated = bytes; });
}
void FaultServer::SetCorruptZip(const std::string& path) { SetBody(path, CorruptZipBytes()); }

// Erasing the entries also ends holds, so the waiters are notified. The request log is kept.
void FaultServer::ClearFaults() {
    {
        std::lock_guard<std::mutex> guard(impl_->lock);
        impl_->faults.clear();
    }
    impl_->released.notify_all();
}

std::vector<std::string> FaultServer::Requests() const {
    std::lock_guard<std::mutex> guard(impl_->lock);
    return impl_->requests;
}

// Compares whole paths, so "/a", "//a" and "/s1/a" are counted separately.
int FaultServer::RequestCount(const std::string& path) const {
    std::lock_guard<std::mutex> guard(impl_->lock);
    int n = 0;
    for (const auto& r : impl_->requests) n += r == path ? 1 : 0;
    return n;
}

// The explicit length of 8 is needed because the literal contains zero bytes; without it the first
// part would end after five characters.
const std::string& FaultServer::CorruptZipBytes() {
    // A local file header's signature and a few bytes, then nothing an archive reader can use.
    static const std::string bytes = std::string("PK\x03\x04\x14\x00\x00\x00", 8) + "not really a zip archive";
    return bytes;
}

}  // namespace TestSupport
