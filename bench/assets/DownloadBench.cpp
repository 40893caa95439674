// Twenty files of 1 MiB from nginx on loopback: through the launcher's resource download
// (five requests in flight, one routine step a frame, digest check, write, record) against the
// equal work done plainly: libcurl's multi interface fetching them five at a time into memory,
// each file's short digest checked and the file written to disk. Each benchmark reports
// "ratio": its time over the baseline's, both measured in the same run.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/LoadResourceUrlUtils.h"
#include "assets/launcher/DownloadUtility.h"
#include "assets/launcher/LauncherFiles.h"
#include "assets/launcher/ResourceDownloader.h"
#include "contentserver/ContentServer.h"
#include "engine/ApplicationPathTool.h"
#include "engine/Md5Utilities.h"
#include "engine/OS.h"
#include "engine/VantorMain.h"
#include "platform/Application.h"
#include "platform/EngineConsole.h"
#include "platform/assets/Resources.h"
#include "platform/web/WebRequest.h"
#include "../BenchTemp.h"

using namespace VantorEngine;
namespace fs = std::filesystem;

namespace {

// Times the same downloads by two routes that share one nginx, one set of files and one expected
// digest per file. Shared builds the Setup on first use: it writes the files, starts the server
// and points the engine's paths, server list and mapping at them. BaselineSeconds and
// DownloaderSeconds each empty their own target folder, then return the seconds of one full pass.
// BM_ResourceDownloader runs both in each iteration and Report turns the two sums into the ratio.
constexpr int kFiles = 20;
constexpr size_t kSize = 1 << 20;

// Entry i of urls, digests and names describes the same file; BaselineSeconds relies on this to
// check and name what it receives.
struct Setup {
    fs::path work = BenchTemp::Dir() / "download";
    std::unique_ptr<VantorTools::ContentServer> nginx;
    std::vector<std::string> urls;
    std::vector<std::string> digests;
    std::vector<std::string> names;

    Setup() {
        Platform::EngineConsole::SetEnabled(false);
        fs::remove_all(work);
        std::string mapping;
        for (int i = 0; i < kFiles; ++i) {
            // File 0 is all 'a' and file 19 all 't', so no two files have the same content.
            const std::string content(kSize, static_cast<char>('a' + i));
            const std::string local = "bench/f" + std::to_string(i) + ".ab";
            const std::string withDigest = ApplicationPathTool::GetLocalPathWithDigest(local, Md5Utilities::GetShortDigest(content));
            const fs::path file = work / "www/resource/1.0.1/android" / withDigest;
            fs::create_directories(file.parent_path());
            std::ofstream(file, std::ios::binary) << content;
            mapping += withDigest + "," + std::to_string(kSize) + "," + std::to_string(kSize) + ",0\n";
            urls.push_back("/resource/1.0.1/android/" + withDigest);
            digests.push_back(Md5Utilities::GetShortDigest(content));
            names.push_back(withDigest);
        }
        nginx = std::make_unique<VantorTools::ContentServer>(
            VantorTools::ContentServer::Options{(work / "www").string(), (work / "nginx").string()});
        if (!nginx->Start()) throw std::runtime_error("nginx: " + nginx->Error());
        // Until here the urls are only paths; the server's address goes in front once it runs.
        for (auto& u : urls) u = nginx->BaseUrl() + u;

        Platform::Application::SetRoot((work / "app").string());
        Platform::Application::SetPlatform(Platform::RuntimePlatform::Android);
        OS::ResetForTests();
        fs::create_directories(work / "builtin");
        // The list holds nginx's address, so it is written only after the server has started. Init
        // follows it, once the root, the platform and the resource folder are set.
        std::ofstream(work / "builtin/cdn_server.json")
            << R"({"productVersion": "p1", "channel": "test1", "servers": [{"name": "n", "config_http": ")" << nginx->BaseUrl()
            << R"(", "server_http": ")" << nginx->BaseUrl() << R"("}]})";
        Platform::Resources::SetFolder((work / "builtin").string());
        DownloadUtility::Init();
        // Version 1.0.1 is also in the folder the files were written to and in the baseline's
        // urls; a change must be made in all three.
        ConfigFileTools::Instance().CreateConfigFile(R"({"resource": {"resourceUpdate": true, "resourceVersion": "1.0.1"}})");
        LoadResourceUrlUtils::GetResourceMapping().AddMappingData(mapping, LoadType::Disk);
    }
    ~Setup() {
        // The server goes first, as its own folder lies inside the one removed next.
        nginx.reset();
        fs::remove_all(work);
    }
};

// Destroyed at exit: nginx stops and the work folder goes.
Setup& Shared() {
    static Setup setup;
    return setup;
}

// libcurl may deliver a body in many pieces, so each is appended. A return value other than size *
// n would make it abort the transfer with a write error.
size_t Sink(char* data, size_t size, size_t n, void* user) {
    static_cast<std::string*>(user)->append(data, size * n);
    return size * n;
}

// A new transfer starts for each one that ends, which keeps at most five in flight: five begin
// before the loop and the other fifteen are added as files finish. Removing the old output is
// outside the clock; making the folder, checking and writing are inside. A failed transfer or
// wrong content throws, so no time is returned for incomplete work.
double BaselineSeconds() {
    const auto& setup = Shared();
    const auto& urls = setup.urls;
    const fs::path out = setup.work / "baseline";
    fs::remove_all(out);
    const auto start = std::chrono::steady_clock::now();
    fs::create_directories(out / "bench");
    CURLM* multi = curl_multi_init();
    // Sized once for all files, because each transfer holds a pointer to its own string; growing
    // the vector later could leave those pointers dangling.
    std::vector<std::string> received(urls.size());
    size_t next = 0, done = 0;
    int running = 0;
    auto add = [&] {
        CURL* easy = curl_easy_init();
        curl_easy_setopt(easy, CURLOPT_URL, urls[next].c_str());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Sink);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &received[next]);
        // Transfers can finish in any order, so the index itself travels as the handle's private
        // pointer and is cast back on completion.
        curl_easy_setopt(easy, CURLOPT_PRIVATE, reinterpret_cast<char*>(next));
        curl_multi_add_handle(multi, easy);
        ++next;
    };
    while (next < urls.size() && next < 5) add();
    do {
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            if (msg->data.result != CURLE_OK)
                throw std::runtime_error(std::string("the baseline failed: ") + curl_easy_strerror(msg->data.result));
            char* tag = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &tag);
            const size_t i = reinterpret_cast<size_t>(tag);
            curl_multi_remove_handle(multi, msg->easy_handle);
            curl_easy_cleanup(msg->easy_handle);
            // CURLE_OK covers an HTTP error page too, as CURLOPT_FAILONERROR is not set; the size
            // or the digest stops it here.
            if (received[i].size() != kSize || Md5Utilities::GetShortDigest(received[i]) != setup.digests[i])
                throw std::runtime_error("the baseline got a wrong file: " + setup.names[i]);
            std::ofstream(out / setup.names[i], std::ios::binary).write(received[i].data(),
                                                                        static_cast<std::streamsize>(received[i].size()));
            ++done;
            if (next < urls.size()) add();
        }
        // Waits at most 10 ms for socket activity instead of spinning. It is skipped after the
        // last file, so no idle wait is added to the time.
        if (done < urls.size()) curl_multi_poll(multi, nullptr, 0, 10, nullptr);
    } while (done < urls.size());
    curl_multi_cleanup(multi);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double DownloaderSeconds() {
    // Emptied before the clock starts, so that no file of an earlier pass is found there.
    fs::remove_all(DownloadUtility::LocalPath());
    const auto start = std::chrono::steady_clock::now();
    auto step = std::make_shared<ResourceDownloader>();
    step->Tick(0.016f);
    step->_OnClickDownloadBtn();  // the prompt, answered
    const auto deadline = start + std::chrono::seconds(60);
    // Frames follow each other without a sleep: 0.016 is the step told to the engine, not a pace.
    // The deadline turns a stalled download into the exception below.
    while (!step->Done && std::chrono::steady_clock::now() < deadline) {
        Platform::WebRequest::PumpAll();
        VantorEngineMain::Tick(0.016f);
        step->Tick(0.016f);
    }
    if (!step->Done || step->Error) throw std::runtime_error("the resource download failed");
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Report(benchmark::State& state, double measured, double raw) {
    state.counters["ratio"] = raw > 0 ? measured / raw : 0;
    state.counters["files"] = kFiles;
}

void BM_CurlDigestAndWrite(benchmark::State& state) {
    Shared();
    double raw = 0;
    for (auto _ : state) raw += BaselineSeconds();
    Report(state, raw, raw);
}

// The framework's own time column covers both passes and the folder removals; only the ratio sets
// the downloader apart.
void BM_ResourceDownloader(benchmark::State& state) {
    Shared();
    double measured = 0, raw = 0;
    for (auto _ : state) {
        raw += BaselineSeconds();
        measured += DownloaderSeconds();
    }
    Report(state, measured, raw);
}

}  // namespace

// With five iterations BM_ResourceDownloader moves the 20 MiB ten times, once for each side in
// each iteration.
BENCHMARK(BM_CurlDigestAndWrite)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ResourceDownloader)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_MAIN();
