#include "devserver/DevLoginServer.h"

#include <httplib.h>

#include <sys/socket.h>

#include <chrono>

#include "platform/Exception.h"
#include "platform/Format.h"

namespace DevServer {

DevLoginServer::DevLoginServer(LoginServerOptions options, EventSink sink)
    : options_(std::move(options)), sink_(std::move(sink)) {}

DevLoginServer::~DevLoginServer() { Stop(); }

void DevLoginServer::Start() {
    if (server_) return;
    auto server = std::make_unique<httplib::Server>();
    // One request a connection: a kept-alive idle connection would hold Stop for seconds.
    server->set_keep_alive_max_count(1);
    // The library listens with a backlog of 5: two hundred bots logging in at once would have
    // their connects dropped and retried a second or more later, past the login's time-out. The
    // listening socket is kept here to listen again with the system's largest backlog.
    int listening = -1;
    server->set_socket_options([&listening](socket_t sock) {
        httplib::default_socket_options(sock);
        listening = sock;
    });
    server->Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
        nlohmann::json query = nlohmann::json::object();
        for (const auto& [key, value] : req.params) query[key] = value;
        if (sink_) sink_({{"event", "http"}, {"method", req.method}, {"path", req.path}, {"query", query}});
        std::unique_lock<std::mutex> lock(mutex_);
        if (hold_) {
            released_.wait(lock, [this] { return !hold_ || stopping_; });
            if (stopping_) {
                // Never answered: the connection just ends.
                res.status = 503;
                return;
            }
        }
        lock.unlock();
        if (options_.answerDelayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(options_.answerDelayMs));
        res.set_content(AnswerBody(), "application/json");
    });
    if (options_.port == 0) {
        port_ = server->bind_to_any_port("127.0.0.1");
    } else {
        port_ = server->bind_to_port("127.0.0.1", options_.port) ? options_.port : -1;
    }
    if (port_ <= 0) {
        throw Platform::IOException(
            Platform::Format("login server: cannot listen on 127.0.0.1:{0}", options_.port));
    }
    if (listening >= 0) ::listen(listening, SOMAXCONN);
    server->set_socket_options(httplib::default_socket_options);
    server_ = std::move(server);
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // The server's stop does nothing before its loop runs, so Start returns only once it does.
    for (int i = 0; i < 5000 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void DevLoginServer::Stop() {
    if (!server_) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    released_.notify_all();
    server_->stop();
    if (thread_.joinable()) thread_.join();
    server_.reset();
}

void DevLoginServer::SetCode(int code) {
    std::lock_guard<std::mutex> lock(mutex_);
    code_ = code;
}

void DevLoginServer::SetEmptyServer(bool empty) {
    std::lock_guard<std::mutex> lock(mutex_);
    emptyServer_ = empty;
}

void DevLoginServer::SetNotJson(bool notJson) {
    std::lock_guard<std::mutex> lock(mutex_);
    notJson_ = notJson;
}

void DevLoginServer::SetHold(bool hold) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        hold_ = hold;
    }
    if (!hold) released_.notify_all();
}

void DevLoginServer::Normal() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        code_ = 200;
        emptyServer_ = false;
        notJson_ = false;
        hold_ = false;
    }
    released_.notify_all();
}

std::string DevLoginServer::AnswerBody() const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (notJson_) return "login server is not answering in JSON";
    std::string server;
    if (!emptyServer_) {
        nlohmann::json record = {{"host", "127.0.0.1"},
                                 {"port", options_.gamePort ? options_.gamePort() : 0},
                                 {"serverId", options_.serverId},
                                 {"version", options_.serverVersion}};
        server = record.dump();
    }
    return nlohmann::json{{"code", code_}, {"server", server}}.dump();
}

}  // namespace DevServer
