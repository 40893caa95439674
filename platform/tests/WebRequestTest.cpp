/*
 * Drives WebRequest against temporary files and a loopback HTTP server, checking how a request
 * ends: error text, body, byte count, response code and the count of running requests. Each
 * parameterised test creates a request, hands it to RunToEnd, which sends and polls it, then reads
 * the results. The suite runs once per Drive value, so the same outcomes must hold with and
 * without engine frames. The body limit is shared between requests, so TearDown sets it again
 * after each parameterised test.
 */
#include "platform/web/WebRequest.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/EngineLoop.h"
#include "testsupport/EngineTest.h"

using namespace Platform;
namespace fs = std::filesystem;

namespace {

// A loopback HTTP server on an ephemeral port, on its own thread. "/stall" holds its reply
// until the server stops.
class Server {
public:
    Server() {
        http_.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello body", "text/plain"); });
        http_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("nothing here", "text/plain");
        });
        http_.Get("/hop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok"); });
        http_.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        http_.Get("/big", [](const httplib::Request&, httplib::Response& res) { res.set_content(std::string(4096, 'x'), "text/plain"); });
        http_.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock<std::mutex> lock(lock_);
            // The predicate covers a stop that came before the wait began. The 10 second cap lies
            // between the 1 second request timeout and RunToEnd's 15 second limit, so a timeout
            // that never fires shows up as a wrong error text, not as a hang.
            released_.wait_for(lock, std::chrono::seconds(10), [this] { return stopping_; });
            res.set_content("late", "text/plain");
        });
        // One request per connection, so stopping never waits for an idle kept-alive one.
        http_.set_keep_alive_max_count(1);
        // Binding happens before the thread starts, so port_ is already set when Url builds an
        // address.
        port_ = http_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { http_.listen_after_bind(); });
        // Waits until the listener runs, because stop() acts on a running server and the
        // destructor's join depends on it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!http_.is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    }
    ~Server() {
        {
            // The flag changes under the lock so that a handler between testing it and going to
            // sleep cannot miss the notification. Stalled handlers are released before the join,
            // which would otherwise wait for them to run out their 10 seconds.
            std::lock_guard<std::mutex> guard(lock_);
            stopping_ = true;
        }
        released_.notify_all();
        http_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    httplib::Server http_;
    int port_ = 0;
    std::thread thread_;
    std::mutex lock_;
    std::condition_variable released_;
    bool stopping_ = false;
};

enum class Drive { BusyLoop, FramePolls };

// Runs a request to its end, either by reading isDone in a tight loop or by one read per
// frame of the engine loop; bounded by wall time.
void RunToEnd(const std::shared_ptr<WebRequest>& r, Drive drive) {
    r->SendWebRequest();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    EngineLoop loop;
    while (std::chrono::steady_clock::now() < deadline) {
        // BusyLoop runs no frame at all, so the request has to finish through isDone reads alone.
        if (drive == Drive::FramePolls) {
            loop.RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (r->isDone()) return;
    }
    // FAIL returns from this helper only; the calling test carries on with its own checks.
    FAIL() << "the request did not end: " << r->url();
}

class WebRequestTest : public TestSupport::EngineTest, public ::testing::WithParamInterface<Drive> {
protected:
    void TearDown() override {
        // 256 MiB, so the 1000 byte limit set in one test does not reach the next.
        WebRequest::SetMaxBodyBytes(256ull << 20);
        EngineTest::TearDown();
    }
};

TEST_P(WebRequestTest, FilesAndHttpComplete) {
    TestSupport::TempDir dir;
    const std::string path = dir.path() + "/built in/mapping";
    fs::create_directories(fs::path(path).parent_path());
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // request reads it.
    std::ofstream(path, std::ios::binary) << "a.1a2b.ab,1,1,0\n";
    Server server;
    // An empty error means success, and code stays 0 for files. A 404 is an error that still keeps
    // its body and code.
    struct Case {
        std::string url;
        std::optional<std::string> error;
        std::string body;
        long code;
    };
    const std::vector<Case> cases = {
        {path, std::nullopt, "a.1a2b.ab,1,1,0\n", 0},
        {"file://" + dir.path() + "/built%20in/mapping", std::nullopt, "a.1a2b.ab,1,1,0\n", 0},
        {server.Url("/ok"), std::nullopt, "hello body", 200},
        {server.Url("/hop"), std::nullopt, "hello body", 200},
        {server.Url("/missing"), std::string("HTTP/1.1 404 Not Found"), "nothing here", 404},
    };
    for (const Case& c : cases) {
        auto r = WebRequest::Get(c.url);
        RunToEnd(r, GetParam());
        EXPECT_EQ(r->error(), c.error) << c.url;
        EXPECT_EQ(r->data(), c.body) << c.url;
        EXPECT_EQ(r->downloadedBytes(), c.body.size());
        EXPECT_EQ(r->responseCode(), c.code) << c.url;
        EXPECT_FLOAT_EQ(r->downloadProgress(), 1.0f);
    }
    EXPECT_EQ(WebRequest::runningCount(), 0);
}

TEST_P(WebRequestTest, FailuresEndWithTheirText) {
    Server server;
    auto stalled = WebRequest::Get(server.Url("/stall"));
    stalled->timeout = 1;
    RunToEnd(stalled, GetParam());
    EXPECT_EQ(stalled->error(), std::string("Request timeout"));

    auto missingFile = WebRequest::Get("/no/such/file");
    RunToEnd(missingFile, GetParam());
    EXPECT_TRUE(missingFile->error());

    auto loop = WebRequest::Get(server.Url("/loop"));
    RunToEnd(loop, GetParam());
    ASSERT_TRUE(loop->error());

    // The reply of 4096 bytes exceeds this limit, and the request must end with an empty body, not
    // the first 1000 bytes.
    WebRequest::SetMaxBodyBytes(1000);
    auto big = WebRequest::Get(server.Url("/big"));
    RunToEnd(big, GetParam());
    EXPECT_EQ(big->error(), std::string("The response body is larger than 1000 bytes"));
    EXPECT_TRUE(big->data().empty());

    for (const char* url : {"ftp://127.0.0.1/x", "gopher://x", "relative/path"}) {
        auto r = WebRequest::Get(url);
        // RunToEnd is not used because a refused address must be done as soon as SendWebRequest
        // returns. "relative/path" has neither a scheme nor a leading slash, so it is refused too,
        // while "/no/such/file" above is treated as a file.
        r->SendWebRequest();
        EXPECT_TRUE(r->isDone()) << url;
        EXPECT_EQ(r->error(), "Unsupported protocol: " + std::string(url));
    }
}

INSTANTIATE_TEST_SUITE_P(Drives, WebRequestTest, ::testing::Values(Drive::BusyLoop, Drive::FramePolls));

TEST(WebRequestDispose, AbortsARunningTransfer) {
    Server server;
    auto r = WebRequest::Get(server.Url("/stall"));
    r->SendWebRequest();
    // The stalled reply keeps the transfer open, so these two checks see it running.
    EXPECT_FALSE(r->isDone());
    EXPECT_EQ(WebRequest::runningCount(), 1);
    r->Dispose();
    EXPECT_TRUE(r->isDone());
    EXPECT_EQ(r->error(), std::string("Request aborted"));
    EXPECT_EQ(WebRequest::runningCount(), 0);
    // A request dropped while running leaves nothing behind either.
    WebRequest::Get(server.Url("/stall"))->SendWebRequest();
    EXPECT_EQ(WebRequest::runningCount(), 0);
}

}  // namespace
