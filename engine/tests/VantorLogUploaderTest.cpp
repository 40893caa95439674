/*
 * Runs the log uploader against a test server that records each request, and checks the name and
 * content sent and what stays on disk. An upload copies the source to a second path, sends that
 * copy and deletes it on success; a failure is thrown and the copy stays. The address and the user
 * name are static settings that must be in place before the upload call.
 */
#include "engine/VantorLogUploader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "engine/EngineExceptions.h"
#include "engine/VantorLogger.h"
#include "platform/Application.h"
#include "testsupport/EngineTest.h"
#include "testsupport/LogServer.h"

namespace {

namespace fs = std::filesystem;
using VantorEngine::VantorLogger;
using VantorEngine::VantorLogUploader;

using TestSupport::LogServer;

class VantorLogUploaderTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        // The uploader's settings outlive a test, so they are reset on both sides of it. The base
        // fixture is set up first and torn down last, which keeps its environment in place around
        // the resets.
        EngineTest::SetUp();
        VantorLogUploader::SetUserName("");
        VantorLogUploader::SetServerAddress("");
    }
    void TearDown() override {
        VantorLogUploader::SetUserName("");
        VantorLogUploader::SetServerAddress("");
        EngineTest::TearDown();
    }
    std::string Temp(const std::string& name) { return Platform::Application::persistentDataPath() + "/temp/" + name; }
    static void Write(const std::string& path, const std::string& content) {
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before the caller goes on to use it.
        std::ofstream(path, std::ios::binary) << content;
    }
};

TEST_F(VantorLogUploaderTest, UploadsTheCopyOfTheLogAsItWasWhenCopied) {
    LogServer server;
    VantorLogUploader::SetServerAddress(server.Address());
    VantorLogUploader::SetUserName("hero");
    VantorLogger::Init();
    VantorLogger::Log("line one");
    VantorLogger::Log("line two");
    // Log only queues the lines. Without this flush the file copied below would lack them.
    VantorLogger::Update();
    const std::string copy = Temp("log.txt");
    VantorLogUploader::UpLoadFile(VantorLogger::LOG_FILE_PATH(), copy);
    // Written to the live log after the copy was made, so it must not appear in the uploaded
    // content.
    VantorLogger::Log("after the upload");
    VantorLogger::Update();

    // Read without waiting: the request has to be complete when UpLoadFile returns.
    auto uploads = server.Uploads();
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].name, "android_hero");
    ASSERT_TRUE(uploads[0].hasFile);
    EXPECT_EQ(uploads[0].content, "line one\nline two\n");
    EXPECT_EQ(uploads[0].fileName, "log.txt");
    EXPECT_FALSE(fs::exists(copy));  // the copy goes once sent
}

TEST_F(VantorLogUploaderTest, TheUserNameIsEncodedIntoTheQuery) {
    LogServer server;
    // The trailing slash checks that an address works with it as well as without, as in the other
    // tests.
    VantorLogUploader::SetServerAddress(server.Address() + "/");
    const std::string source = Platform::Application::persistentDataPath() + "/log.backup.txt";
    Write(source, "old run");
    VantorLogUploader::UpLoadFile(source, Temp("backup.txt"));  // before the login
    VantorLogUploader::SetUserName("a b&name=x");
    VantorLogUploader::UpLoadFile(source, Temp("backup.txt"));
    auto uploads = server.Uploads();
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(uploads[0].name, "android_");
    EXPECT_EQ(uploads[1].name, "android_a b&name=x");
    // Both searches must stop at the same place, so the first name parameter is the encoded one.
    // Left raw, the "&name=x" in the user name would start a second parameter; the space must
    // become %20.
    EXPECT_EQ(uploads[1].target.find("name=android_a%20b%26name%3Dx"), uploads[1].target.find("name="));
    EXPECT_EQ(uploads[1].content, "old run");
}

TEST_F(VantorLogUploaderTest, NoSourceNoRequest) {
    LogServer server;
    VantorLogUploader::SetServerAddress(server.Address());
    const std::string copy = Temp("none.txt");
    VantorLogUploader::UpLoadFile(Platform::Application::persistentDataPath() + "/log.backup.txt", copy);
    EXPECT_TRUE(server.Uploads().empty());
    // The folder for the copy is made even when there is no source to put in it.
    EXPECT_TRUE(fs::is_directory(fs::path(copy).parent_path()));
    EXPECT_FALSE(fs::exists(copy));
}

TEST_F(VantorLogUploaderTest, FailuresAreRaisedAndTheCopyIsLeft) {
    const std::string source = Platform::Application::persistentDataPath() + "/log.txt";
    Write(source, "content");
    const std::string copy = Temp("copy.txt");

    std::string downAddress;
    {
        // The server ends with this block and only its address is kept, so the upload below meets
        // a connection failure and not an error status.
        LogServer gone;
        downAddress = gone.Address();
    }
    VantorLogUploader::SetServerAddress(downAddress);
    EXPECT_THROW(VantorLogUploader::UpLoadFile(source, copy), VantorEngine::WebException);
    EXPECT_TRUE(fs::exists(copy));

    LogServer failing(500);
    VantorLogUploader::SetServerAddress(failing.Address());
    // Longer than the 7 bytes of "content", so a copy that overwrote without truncating would
    // leave a visible tail.
    Write(copy, "stale copy of an earlier upload");
    EXPECT_THROW(VantorLogUploader::UpLoadFile(source, copy), VantorEngine::WebException);
    ASSERT_EQ(failing.Uploads().size(), 1u);
    EXPECT_EQ(failing.Uploads()[0].content, "content");  // the stale copy was replaced

    VantorLogUploader::SetServerAddress("");
    EXPECT_THROW(VantorLogUploader::UpLoadFile(source, copy), Platform::InvalidOperationException);
    VantorLogUploader::SetServerAddress(failing.Address());
    {
        // A sparse file of 2 GiB: too long to read whole, and nothing is sent.
        std::ofstream big(source, std::ios::binary | std::ios::trunc);
    }
    // 2147483648 is one more than the largest signed 32-bit value. Resizing sets the length
    // without writing the data, which keeps the test quick. The upload count below stays at 1 from
    // the earlier request.
    fs::resize_file(source, 2147483648ULL);
    EXPECT_THROW(VantorLogUploader::UpLoadFile(source, copy), VantorEngine::OverflowException);
    EXPECT_EQ(failing.Uploads().size(), 1u);
    // Back to 7 bytes, so that the next failure comes from the address scheme and not from the
    // length.
    fs::resize_file(source, 7);
    VantorLogUploader::SetServerAddress("ftp://127.0.0.1:1");
    EXPECT_THROW(VantorLogUploader::UpLoadFile(source, copy), VantorEngine::WebException);
}

}  // namespace
