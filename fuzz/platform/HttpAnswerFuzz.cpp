// Bytes as a web server's whole answer (status line, headers, body) to the engine's web request,
// over a real connection: a server on 127.0.0.1 writes the input to every request and closes.
// Every request goes to it, redirects too: the process's proxy is that server, so no answer can
// send the client elsewhere. The body cap is lowered so that answers can pass it. Beyond not
// crashing: the request ends; a success has a status below 400 and a body within the cap; a
// status of 400 or more is an error.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "FuzzCheck.h"
#include "platform/EngineConsole.h"
#include "platform/web/WebRequest.h"

namespace {

constexpr std::uint64_t kBodyCap = 2048;
std::mutex g_lock;
std::string g_answer;
int g_port = 0;

void Serve(int listener) {
    for (;;) {
        const int peer = accept(listener, nullptr, nullptr);
        if (peer < 0) continue;
        timeval wait{1, 0};
        setsockopt(peer, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        // The request's head, up to its blank line.
        std::string request;
        char buffer[2048];
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
            const ssize_t n = recv(peer, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            request.append(buffer, static_cast<size_t>(n));
        }
        std::string answer;
        {
            std::lock_guard<std::mutex> guard(g_lock);
            answer = g_answer;
        }
        for (size_t at = 0; at < answer.size();) {
            const ssize_t n = send(peer, answer.data() + at, answer.size() - at, MSG_NOSIGNAL);
            if (n <= 0) break;
            at += static_cast<size_t>(n);
        }
        shutdown(peer, SHUT_WR);
        close(peer);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Platform::EngineConsole::SetEnabled(false);
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 16) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        Fuzz::Broken("cannot start the loopback server");
    g_port = ntohs(address.sin_port);
    const std::string proxy = "http://127.0.0.1:" + std::to_string(g_port);
    for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        setenv(name, proxy.c_str(), 1);
    unsetenv("no_proxy");
    unsetenv("NO_PROXY");
    std::thread(Serve, listener).detach();
    Platform::WebRequest::SetMaxBodyBytes(kBodyCap);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::lock_guard<std::mutex> guard(g_lock);
        g_answer.assign(reinterpret_cast<const char*>(data), size);
    }
    auto request = Platform::WebRequest::Get("http://127.0.0.1:" + std::to_string(g_port) + "/file.txt");
    request->timeout = 5;
    request->SendWebRequest();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    while (!request->isDone()) {
        Fuzz::Check(std::chrono::steady_clock::now() < end, "the request did not end within its time-out");
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    const long status = request->responseCode();
    if (!request->error()) {
        Fuzz::Check(status < 400, "a status of 400 or more read as a success", std::to_string(status));
        Fuzz::Check(request->data().size() <= kBodyCap, "a body over the cap read as a success",
                    std::to_string(request->data().size()));
    }
    if (status >= 400) Fuzz::Check(request->error().has_value(), "a status of 400 or more gave no error");
    return 0;
}
