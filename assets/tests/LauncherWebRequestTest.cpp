// The launcher's web requests against the fault server and through nginx.
#include <gtest/gtest.h>

#include <signal.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>

#include "LauncherTestSupport.h"
#include "assets/launcher/VantorWebRequest.h"
#include "engine/Md5Utilities.h"
#include "engine/Stream.h"
#include "engine/Zip.h"
#include "testsupport/EngineTest.h"
#include "testsupport/FaultServer.h"
#ifdef VANTOR_HAVE_CONTENT_SERVER
#include "contentserver/ContentServer.h"
#endif

namespace {

using namespace VantorEngine;
using LauncherTest::Frame;
using LauncherTest::RunFramesUntil;
using LauncherTest::WriteFile;
using LauncherTest::ReadFile;
namespace fs = std::filesystem;

// Passed as a request's decompressor; the second argument is ignored. Nothing is caught here, so
// an exception thrown by the zip code goes on to the caller.
std::string Unzip(const std::string& bytes, const std::any&) {
    MemoryStream in(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    MemoryStream out;
    Zip::Decompressor().Decompress(in, out);
    auto result = out.ToArray();
    return std::string(result.begin(), result.end());
}

// Gives each test its own fault server over a small www folder and one current request. Tests
// compare frame numbers: RunToHandler counts passes in `frame`, and the handler set by Make notes
// the pass in which it first ran. A test that runs a second request must set `handled` back to 0
// first, or the wait ends after a single frame.
class LauncherWebRequestTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Zip::ZipSettings::Init();
        // The tests fetch this one file both as /ui/x.ab and with a leading /s1, and expect the
        // same bytes either way.
        WriteFile(fs::path(root()) / "www/ui/x.ab", body);
        server = std::make_unique<TestSupport::FaultServer>(root() + "/www");
    }
    // The request is disposed while its server still exists. The test clock is static and one
    // test's clock reads a local variable, so it is unset here lest it reach the next test. Only
    // the request last stored in `request` is disposed; tests that keep their own must do it
    // themselves.
    void TearDown() override {
        if (request) request->Dispose();
        server.reset();
        VantorWebRequest::SetClockForTests(nullptr);
        EngineTest::TearDown();
    }

    // A request whose handler counts its calls and the frame of the first one.
    VantorWebRequestPtr Make(const std::string& path, const std::string& digestPath, bool check, int timeout,
                             WebClientArgument::Decompressor decompressor = nullptr) {
        request = VantorWebRequest::CreateSyncRequest(server->Url(path), digestPath, check, timeout, std::string("p1"),
                                                      std::move(decompressor), [this](const VantorWebRequestPtr& r) {
                                                          // `request` is read when the handler runs, not when
                                                          // it is made, so a late call from a request that a
                                                          // newer Make has replaced fails here.
                                                          EXPECT_EQ(r, request);
                                                          // Only the first call after `handled` was zeroed
                                                          // records its frame; later calls just raise the
                                                          // count, which lets a test detect a double
                                                          // completion.
                                                          if (handled++ == 0) handledFrame = frame;
                                                      });
        return request;
    }
    // Frames until the handler ran; counts frames in `frame`.
    void RunToHandler(std::chrono::milliseconds limit = std::chrono::seconds(15), const std::function<void()>& eachFrame = {}) {
        // A failed ASSERT leaves only this function, not the calling test, so the checks after
        // RunToHandler still run after a timeout.
        ASSERT_TRUE(RunFramesUntil([this] { return handled > 0; }, limit, std::chrono::milliseconds(2),
                                   [this, &eachFrame] {
                                       // This runs after Frame() and before the count goes up. A
                                       // handler called in pass 7 and the callback of pass 7
                                       // therefore both see `frame` as 7, which makes their
                                       // numbers comparable.
                                       if (eachFrame) eachFrame();
                                       ++frame;
                                   }))
            << "the request never completed";
    }

    // 3003 bytes: long enough to exceed the 1000 byte cap and to be cut to 10 bytes in the tests
    // below.
    const std::string body = std::string(3000, 'b') + "end";
    // The digest of the unpacked body. Tests place it in the file name, as in ui/x.<digest>.ab,
    // where the request looks for the expected value.
    std::string digest() const { return Md5Utilities::GetShortDigest(body); }
    std::unique_ptr<TestSupport::FaultServer> server;
    VantorWebRequestPtr request;
    int handled = 0;
    // Not reset between runs, so numbers keep rising through a test that sends more than one
    // request.
    int frame = 0;
    int handledFrame = -1;
};

TEST_F(LauncherWebRequestTest, RightDigestCompletesOneFrameAfterTheTransferWithTheDefaultTimeout) {
    auto r = Make("/s1/ui/x.ab", "ui/x." + digest() + ".ab", true, -1);
    // A timeout of -1 is replaced by 30 at creation, before Send, and is then handed on to the
    // engine request.
    EXPECT_EQ(r->Argument().timeout, 30);
    r->Send();
    auto* sync = dynamic_cast<VantorSyncWebRequest*>(r.get());
    ASSERT_NE(sync, nullptr);
    ASSERT_NE(sync->EngineRequest(), nullptr);
    EXPECT_EQ(sync->EngineRequest()->timeout, 30);

    // -1 means the body has not been seen yet, so only the first pass with bytes is recorded.
    int bodyFrame = -1;
    RunToHandler(std::chrono::seconds(15), [&] {
        if (bodyFrame < 0 && !r->Bytes().empty()) {
            bodyFrame = frame;
            // The body is in, yet the request is not done and nobody was told.
            EXPECT_FALSE(r->IsDone());
            EXPECT_EQ(handled, 0);
        }
    });
    // With the digest check on, completion takes one more pass: if the bytes show up in pass 4,
    // the handler runs in pass 5. Code that polls Bytes() could thus see data that has not been
    // checked.
    EXPECT_EQ(handledFrame, bodyFrame + 1);
    EXPECT_EQ(handled, 1);
    EXPECT_TRUE(r->IsDone());
    EXPECT_FALSE(r->Error().has_value());
    EXPECT_EQ(r->Bytes(), body);
    EXPECT_FLOAT_EQ(r->Progress(), 1.0f);
    // The completion keeps the URL, the check, the timeout and the parameter, nothing else.
    EXPECT_EQ(r->Url(), server->Url("/s1/ui/x.ab"));
    EXPECT_TRUE(r->Argument().localPathWithDigest.empty());
    EXPECT_EQ(std::any_cast<std::string>(r->Argument().param1), "p1");
    // The whole list is compared, so a retry or a second fetch would fail this too.
    EXPECT_EQ(server->Requests(), std::vector<std::string>{"/s1/ui/x.ab"});
}

TEST_F(LauncherWebRequestTest, WrongOrMissingDigestKeepsTheBodyAsReceived) {
    // The name still carries the digest of the original body, so the replaced bytes cannot match
    // it.
    server->SetBody("/ui/x.ab", "replaced body");
    auto r = Make("/ui/x.ab", "ui/x." + digest() + ".ab", true, 5);
    r->Send();
    RunToHandler();
    EXPECT_EQ(r->Error().value_or(""), "Wrong Md5 " + server->Url("/ui/x.ab"));
    EXPECT_EQ(r->Bytes(), "replaced body");
    EXPECT_TRUE(log().Contains("Decompressed digest error! Url : " + server->Url("/ui/x.ab") + "  ,expectDigest :" + digest() +
                               ",real digest : " + Md5Utilities::GetShortDigest(std::string("replaced body"))));

    // A name without a digest fails the check without a line.
    log().Clear();
    handled = 0;
    auto plain = Make("/ui/x.ab", "ui/x.ab", true, 5);
    // The real file is served again, so the bytes are right and the error can come only from the
    // name having no digest.
    server->ClearFaults();
    plain->Send();
    RunToHandler();
    EXPECT_EQ(plain->Error().value_or(""), "Wrong Md5 " + server->Url("/ui/x.ab"));
    EXPECT_EQ(plain->Bytes(), body);
    EXPECT_FALSE(log().Contains("Decompressed digest error"));
}

TEST_F(LauncherWebRequestTest, ErrorStatusEndsInTheFrameOfTheTransferAndAResendStartsClean) {
    server->SetStatus("/ui/x.ab", 404);
    auto r = Make("/ui/x.ab", {}, false, 5);
    r->Send();
    auto* sync = dynamic_cast<VantorSyncWebRequest*>(r.get());
    int engineEndFrame = -1;
    RunToHandler(std::chrono::seconds(15), [&] {
        // Reads the engine's own error after each frame, to find the pass in which the transfer
        // itself ended.
        if (engineEndFrame < 0 && sync->EngineRequest()->error()) engineEndFrame = frame;
    });
    // A failed transfer has no body to check, so the handler runs in the same pass, unlike the
    // extra frame of a successful one.
    EXPECT_EQ(handledFrame, engineEndFrame);
    EXPECT_EQ(r->Error().value_or(""), "HTTP/1.1 404 Not Found");
    EXPECT_TRUE(r->Bytes().empty());

    server->ClearFaults();
    handled = 0;
    // The same object is sent again. Send itself must clear the old result, since the next two
    // checks run before any frame has passed.
    r->Send();
    EXPECT_FALSE(r->IsDone());
    EXPECT_FALSE(r->Error().has_value());
    RunToHandler();
    EXPECT_EQ(handled, 1);
    EXPECT_FALSE(r->Error().has_value());
    EXPECT_EQ(r->Bytes(), body);
}

TEST_F(LauncherWebRequestTest, TransferFailuresGiveTheEngineTextAndAnEmptyBody) {
    struct Case {
        const char* name;
        std::function<void(TestSupport::FaultServer&)> fault;
        int timeout;
        std::string error;  // a part of the expected text
    };
    // Timeouts are in seconds. The delayed reply outlasts its limit of 1, while the other cases
    // have 5 and should end by their own fault.
    const std::vector<Case> cases = {
        {"server error", [](auto& s) { s.SetStatus("/ui/x.ab", 500); }, 5, "HTTP/1.1 500 Internal Server Error"},
        {"delay past the timeout", [](auto& s) { s.SetDelay("/ui/x.ab", 4000); }, 1, "Request timeout"},
        {"closed connection", [](auto& s) { s.SetClosed("/ui/x.ab"); }, 5, ""},
        {"truncated body", [](auto& s) { s.SetTruncated("/ui/x.ab", 10); }, 5, ""},
        {"missing file", [](auto&) {}, 5, "HTTP/1.1 404 Not Found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The server is shared by all cases, so the previous fault must go before the next is set;
        // otherwise a 500 on /ui/x.ab would carry over.
        server->ClearFaults();
        c.fault(*server);
        handled = 0;
        // The missing file case sets no fault, so it has to ask for a path that is not on disk.
        const std::string path = std::string(c.name) == "missing file" ? "/ui/none.ab" : "/ui/x.ab";
        auto r = Make(path, {}, false, c.timeout);
        r->Send();
        RunToHandler();
        if (std::string(c.name) == "truncated body") {
            // A short body with its own length is a whole reply: only the digest can tell.
            EXPECT_FALSE(r->Error().has_value());
            EXPECT_EQ(r->Bytes(), body.substr(0, 10));
            continue;
        }
        ASSERT_TRUE(r->Error().has_value());
        EXPECT_NE(r->Error()->find(c.error), std::string::npos) << *r->Error();
        EXPECT_TRUE(r->Bytes().empty());
    }
}

TEST_F(LauncherWebRequestTest, CorruptZipLogsTheFailureAndKeepsTheRawBody) {
    server->SetCorruptZip("/ui/x.ab");
    auto r = Make("/ui/x.ab", {}, false, 5, &Unzip);
    r->Send();
    RunToHandler();
    EXPECT_TRUE(log().Contains("Decompress Error ! ex="));
    // A failed unpack is only logged. With the digest check off, the request still counts as
    // successful and the caller receives the packed bytes.
    EXPECT_FALSE(r->Error().has_value());
    EXPECT_EQ(r->Bytes(), TestSupport::FaultServer::CorruptZipBytes());

    // A real archive is unpacked and its content's digest checked.
    MemoryStream in(std::vector<std::uint8_t>(body.begin(), body.end()));
    MemoryStream out;
    Zip::Compressor().Compress(in, out);
    auto zipped = out.ToArray();
    server->SetBody("/ui/x.ab", std::string(zipped.begin(), zipped.end()));
    handled = 0;
    // The digest is that of the unpacked body, not of the archive, so this passes only if
    // unpacking comes before the check.
    auto z = Make("/ui/x.ab", "ui/x." + digest() + ".ab", true, 5, &Unzip);
    z->Send();
    RunToHandler();
    EXPECT_FALSE(z->Error().has_value());
    EXPECT_EQ(z->Bytes(), body);
}

TEST_F(LauncherWebRequestTest, TrickleIsLoggedAtMostEveryTwoSecondsAndRunsToTheTimeout) {
    WriteFile(fs::path(root()) / "www/big.ab", std::string(64 * 1024, 'z'));
    server->SetTrickle("/big.ab", 200);
    // Each frame is half a second on the speed check's clock.
    std::atomic<std::int64_t> now{0};
    // The clock is read through a reference to `now`, so it moves only when the frame callback
    // below adds to it.
    VantorWebRequest::SetClockForTests([&now] { return now.load(); });
    auto r = Make("/big.ab", {}, false, 2);
    r->Send();
    const auto started = std::chrono::steady_clock::now();
    RunToHandler(std::chrono::seconds(15), [&] { now += 500; });
    const auto ran = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(r->Error().value_or(""), "Request timeout");
    // The timeout follows real time, not the test clock: at 500 ms a frame that clock passes 2 s
    // after four frames. The bound sits 100 ms under the 2 s timeout as slack.
    EXPECT_GE(ran, std::chrono::milliseconds(1900));
    size_t slow = 0;
    for (const auto& m : log().Messages())
        if (m.find("Download speed ") != std::string::npos && m.find(" is too slow!!") != std::string::npos) ++slow;
    EXPECT_GE(slow, 1u);
    // One line per 2000 ms of test time at most. After 400 frames the clock stands at 200000,
    // which allows up to 100 lines.
    EXPECT_LE(slow, static_cast<size_t>(now.load() / 2000));
}

TEST_F(LauncherWebRequestTest, DisposeDropsTheResultsAndTheHandler) {
    server->SetDelay("/ui/x.ab", 300);
    auto r = Make("/ui/x.ab", {}, false, 5);
    r->Send();
    // One frame lets the transfer get under way, so Dispose meets a request in flight.
    Frame();
    r->Dispose();
    EXPECT_TRUE(r->IsDisposed());
    EXPECT_TRUE(r->Url().empty());
    EXPECT_FALSE(r->Handler());
    // RunToHandler cannot be used, as the handler must not run. The naps add up to at least 500 ms
    // of frames in which a late reply could still be delivered. TearDown then disposes the same
    // request again, so Dispose has to bear a second call.
    for (int i = 0; i < 50; ++i) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(handled, 0);
    EXPECT_FALSE(r->IsDone());
}

TEST_F(LauncherWebRequestTest, ThreadVariantRetriesThreeTimesThenReportsTheFirstError) {
    // Shared by both requests: the first completion takes it to 1, so the second wait looks for
    // more than 1.
    std::atomic<int> calls{0};
    auto ok = VantorWebRequest::CreateAsyncRequest(server->Url("/ui/x.ab"), "ui/x." + digest() + ".ab", true, -1, {},
                                                   nullptr, [&](const VantorWebRequestPtr&) { ++calls; });
    ok->Send();
    ASSERT_TRUE(RunFramesUntil([&] { return calls.load() > 0; }));
    EXPECT_FALSE(ok->Error().has_value());
    EXPECT_EQ(ok->Bytes(), body);

    server->SetStatus("/ui/missing.ab", 404);
    auto bad = VantorWebRequest::CreateAsyncRequest(server->Url("/ui/missing.ab"), {}, false, 5, {}, nullptr,
                                                    [&](const VantorWebRequestPtr&) { ++calls; });
    bad->Send();
    ASSERT_TRUE(RunFramesUntil([&] { return calls.load() > 1; }));
    // Three requests in all, the first try included, not three on top of it.
    EXPECT_EQ(server->RequestCount("/ui/missing.ab"), 3);
    ASSERT_TRUE(bad->Error().has_value());
    EXPECT_NE(bad->Error()->find("404"), std::string::npos) << *bad->Error();
    EXPECT_TRUE(log().Contains("RetryTooManyTimes " + server->Url("/ui/missing.ab") + " Current Data Digest is "));
    EXPECT_TRUE(log().Contains("VantorAsyncWebRequest ThreadDownload retry url = " + server->Url("/ui/missing.ab") +
                               ", httpGetTimes = 2,isDisposed() = False"));
    // These requests are not in `request`, so TearDown would not dispose them, and their handlers
    // refer to the local `calls`.
    ok->Dispose();
    bad->Dispose();
}

TEST_F(LauncherWebRequestTest, ThreadVariantRefusesADeclaredLengthAboveTheCap) {
    const auto cap = Platform::WebRequest::maxBodyBytes();
    Platform::WebRequest::SetMaxBodyBytes(1000);
    std::atomic<int> calls{0};
    auto r = VantorWebRequest::CreateAsyncRequest(server->Url("/ui/x.ab"), {}, false, 5, {}, nullptr,
                                                  [&](const VantorWebRequestPtr&) { ++calls; });
    r->Send();
    // The outcome is kept and asserted only after the cap is restored. The cap is static, and an
    // ASSERT that returned here would leave 1000 in force for later tests.
    const bool ended = RunFramesUntil([&] { return calls.load() > 0; });
    Platform::WebRequest::SetMaxBodyBytes(cap);
    ASSERT_TRUE(ended);
    // The file's 3003 bytes exceed the cap, so the request ends with this error and hands over no
    // part of the body.
    EXPECT_EQ(r->Error().value_or(""), "The response body is larger than 1000 bytes");
    EXPECT_TRUE(r->Bytes().empty());
    r->Dispose();
}

#ifdef VANTOR_HAVE_CONTENT_SERVER
TEST_F(LauncherWebRequestTest, NginxAndTheFaultServerGiveTheSameDemoBytes) {
    const std::string content = VANTOR_CONTENT_SERVER_DIR;
    const std::string file = "/product/p1/android/test1/servernotice.json";
    ASSERT_TRUE(fs::is_regular_file(content + file)) << "the demo content is not built";
    VantorTools::ContentServer nginx({content, root() + "/nginx-run"});
    ASSERT_TRUE(nginx.Start()) << nginx.Error();
    TestSupport::FaultServer fault(content);

    std::vector<std::string> got;
    // Both servers read the same content folder; the fault server is asked with a leading /s2. The
    // requests are built directly because Make would take the URL from the fixture's own server.
    for (const std::string& url : {nginx.BaseUrl() + file, fault.Url("/s2" + file)}) {
        handled = 0;
        request = VantorWebRequest::CreateSyncRequest(url, {}, false, 5, {}, nullptr,
                                                      [this](const VantorWebRequestPtr&) { ++handled; });
        request->Send();
        RunToHandler();
        EXPECT_FALSE(request->Error().has_value()) << url << ": " << request->Error().value_or("");
        got.push_back(request->Bytes());
    }
    EXPECT_EQ(got[0], ReadFile(content + file));
    EXPECT_EQ(got[0], got[1]);

    // Taken before Stop, as it is needed afterwards. It must be positive, because kill gives 0 and
    // negative numbers a meaning for process groups.
    const pid_t pid = nginx.Pid();
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(nginx.Stop());
    EXPECT_FALSE(nginx.Running());
    errno = 0;
    // Signal 0 sends nothing and only tests whether the process exists. An exited child that
    // nobody has waited for still counts as existing, so ESRCH also shows that Stop collected it.
    EXPECT_EQ(::kill(pid, 0), -1);
    EXPECT_EQ(errno, ESRCH);
}

TEST_F(LauncherWebRequestTest, AContentServerStartedInTwoHalvesNamesItsPortFirstAndServesOnceReady) {
    const std::string content = VANTOR_CONTENT_SERVER_DIR;
    const std::string file = "/product/p1/android/test1/servernotice.json";
    VantorTools::ContentServer nginx({content, root() + "/nginx-run"});
    // Launch returns with the port already chosen, so the URL can be handed out early, but
    // requests must wait for WaitUntilReady.
    ASSERT_TRUE(nginx.Launch()) << nginx.Error();
    const std::string url = nginx.BaseUrl();
    EXPECT_GT(nginx.Port(), 0);
    ASSERT_TRUE(nginx.WaitUntilReady()) << nginx.Error();
    EXPECT_TRUE(nginx.WaitUntilReady()) << "a second wait is over at once";
    EXPECT_EQ(nginx.BaseUrl(), url);
    handled = 0;
    request = VantorWebRequest::CreateSyncRequest(url + file, {}, false, 5, {}, nullptr,
                                                  [this](const VantorWebRequestPtr&) { ++handled; });
    request->Send();
    RunToHandler();
    EXPECT_EQ(request->Bytes(), ReadFile(content + file));
    EXPECT_TRUE(nginx.Stop());
    EXPECT_FALSE(nginx.WaitUntilReady()) << "stopped";

    // A program that starts and ends at once is launched, and its end is the wait's failure.
    VantorTools::ContentServer quits({content, root() + "/quits-run", "/bin/false"});
    // Launch succeeds because the program can be run; that it ends without serving shows only in
    // the wait.
    ASSERT_TRUE(quits.Launch()) << quits.Error();
    EXPECT_FALSE(quits.WaitUntilReady());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // and leaves the rest of the message open.
    EXPECT_EQ(quits.Error().rfind("nginx exited", 0), 0u) << quits.Error();
    EXPECT_FALSE(quits.Running());
}

// Unlike a program that starts and quits, one that cannot be run at all makes Start fail, with the
// path and the system's reason in the error.
TEST_F(LauncherWebRequestTest, AContentServerWhoseProgramIsMissingSaysSo) {
    const std::string missing = root() + "/no-such-nginx";
    VantorTools::ContentServer nginx({root(), root() + "/nginx-run", missing});
    EXPECT_FALSE(nginx.Start());
    EXPECT_EQ(nginx.Error(), "cannot run " + missing + ": No such file or directory");
    EXPECT_FALSE(nginx.Running());
}
#endif

}  // namespace
