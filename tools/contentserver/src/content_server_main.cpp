// vantor_content_server <folder> [run-folder]: serves the folder on 127.0.0.1 until its
// standard input closes or it is interrupted; prints the base URL as its first line.
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "contentserver/ContentServer.h"

namespace {
std::atomic<bool> stopping{false};
void OnSignal(int) { stopping = true; }
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: vantor_content_server <folder> [run-folder]\n";
        return 2;
    }
    VantorTools::ContentServer::Options options;
    options.folder = argv[1];
    options.runFolder = argc == 3 ? std::string(argv[2])
                                  : (std::filesystem::temp_directory_path() / ("vantor_content_server." + std::to_string(::getpid()))).string();
    VantorTools::ContentServer server(options);
    if (!server.Start()) {
        std::cerr << "vantor_content_server: " << server.Error() << "\n";
        return 1;
    }
    std::cout << server.BaseUrl() << std::endl;
    struct sigaction sa {};
    sa.sa_handler = &OnSignal;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    // Standard input closing ends the server too, so a parent that dies takes it along.
    std::thread reader([] {
        char c;
        while (!stopping && ::read(STDIN_FILENO, &c, 1) > 0) {
        }
        stopping = true;
    });
    reader.detach();
    while (!stopping && server.Running()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const bool wasRunning = server.Running();
    server.Stop();
    return wasRunning ? 0 : 1;
}
