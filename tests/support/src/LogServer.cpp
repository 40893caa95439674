/*
 * Runs an HTTP server on a loopback port that records file uploads and answers each with the
 * status given at construction. The constructor registers the handler, binds, listens on a thread
 * and waits for the server to run; a test then posts to Address() and reads Uploads(). The handler
 * and the readers share the upload list under one mutex.
 */
#include "testsupport/LogServer.h"

#include <httplib.h>

#include <chrono>
#include <mutex>
#include <thread>

namespace TestSupport {

struct LogServer::Impl {
    httplib::Server server;
    int port = 0;
    std::thread thread;
    mutable std::mutex lock;
    std::vector<Upload> uploads;
};

LogServer::LogServer(int status) : impl_(std::make_unique<Impl>()) {
    // The handler and the thread capture this heap pointer, which lives as long as impl_.
    Impl* impl = impl_.get();
    impl->server.Post("/log-cgi/servlet/UploadFileServlet",
                      [impl, status](const httplib::Request& req, httplib::Response& res) {
                          Upload u;
                          u.target = req.target;
                          u.name = req.get_param_value("name");
                          u.hasFile = req.has_file("file");
                          if (u.hasFile) {
                              auto file = req.get_file_value("file");
                              u.fileName = file.filename;
                              u.content = file.content;
                          }
                          {
                              // Recorded before the answer is filled in, so a client that has its
                              // response finds its upload listed.
                              std::lock_guard<std::mutex> guard(impl->lock);
                              impl->uploads.push_back(u);
                          }
                          res.status = status;
                          res.set_content("ok", "text/plain");
                      });
    // Bound before the thread starts, so the port is already known to Address().
    impl->port = impl->server.bind_to_any_port("127.0.0.1");
    impl->thread = std::thread([impl] { impl->server.listen_after_bind(); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!impl->server.is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
}

LogServer::~LogServer() { Stop(); }

void LogServer::Stop() {
    impl_->server.stop();
    // The check lets the destructor call this again after an explicit Stop().
    if (impl_->thread.joinable()) impl_->thread.join();
}

std::string LogServer::Address() const { return "http://127.0.0.1:" + std::to_string(impl_->port); }

std::vector<LogServer::Upload> LogServer::Uploads() const {
    std::lock_guard<std::mutex> guard(impl_->lock);
    return impl_->uploads;
}

}  // namespace TestSupport
