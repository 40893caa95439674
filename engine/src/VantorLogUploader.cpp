#include "engine/VantorLogUploader.h"

#include <curl/curl.h>

#include <filesystem>
#include <memory>
#include <mutex>

#include "engine/EngineMessages.h"
#include "engine/EngineExceptions.h"
#include "engine/FileTool.h"
#include "engine/PathSetting.h"
#include "engine/Stream.h"
#include "platform/Application.h"
#include "platform/Exception.h"

namespace VantorEngine {

namespace fs = std::filesystem;

namespace {

struct UploaderState {
    std::mutex lock;
    std::string userName;
    std::string serverAddress;
};

UploaderState& State() {
    static UploaderState* s = new UploaderState();
    return *s;
}

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string Escape(CURL* easy, const std::string& text) {
    char* escaped = curl_easy_escape(easy, text.c_str(), static_cast<int>(text.size()));
    if (!escaped) throw Platform::InvalidOperationException("Cannot encode the query");
    std::string out(escaped);
    curl_free(escaped);
    return out;
}

size_t Collect(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

std::vector<std::uint8_t> ReadShared(const std::string& path) {
    FileStream file(path, FileMode::Open, FileAccess::Read);
    if (file.Length() >= 2147483648LL) throw OverflowException("The file is too long to upload: " + path);
    return file.ReadToEnd();
}

}  // namespace

std::string VantorLogUploader::UserName() {
    std::lock_guard<std::mutex> guard(State().lock);
    return State().userName;
}
void VantorLogUploader::SetUserName(const std::string& name) {
    std::lock_guard<std::mutex> guard(State().lock);
    State().userName = name;
}
std::string VantorLogUploader::ServerAddress() {
    std::lock_guard<std::mutex> guard(State().lock);
    return State().serverAddress;
}
void VantorLogUploader::SetServerAddress(const std::string& address) {
    std::lock_guard<std::mutex> guard(State().lock);
    State().serverAddress = address;
}
std::string VantorLogUploader::POST_LOG_URL() {
    std::string address = ServerAddress();
    while (!address.empty() && address.back() == '/') address.pop_back();
    return address + UtilityMessages::UploadServletPath;
}

std::string VantorLogUploader::WebClientEx::UploadFile(const std::string& url, const std::string& fileName) const {
    GlobalInit();
    std::unique_ptr<CURL, void (*)(CURL*)> easy(curl_easy_init(), curl_easy_cleanup);
    std::unique_ptr<CURLM, CURLMcode (*)(CURLM*)> multi(curl_multi_init(), curl_multi_cleanup);
    if (!easy || !multi) throw WebException("Cannot start an HTTP request");

    std::string target = url;
    for (size_t i = 0; i < query_.size(); ++i) {
        target += (i == 0 && target.find('?') == std::string::npos) ? '?' : '&';
        target += Escape(easy.get(), query_[i].first) + "=" + Escape(easy.get(), query_[i].second);
    }
    std::unique_ptr<curl_mime, void (*)(curl_mime*)> form(curl_mime_init(easy.get()), curl_mime_free);
    curl_mimepart* part = curl_mime_addpart(form.get());
    curl_mime_name(part, "file");
    if (curl_mime_filedata(part, fileName.c_str()) != CURLE_OK) throw WebException("Cannot read " + fileName);

    std::string body;
    char errorText[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(easy.get(), CURLOPT_URL, target.c_str());
    curl_easy_setopt(easy.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy.get(), CURLOPT_MIMEPOST, form.get());
    curl_easy_setopt(easy.get(), CURLOPT_TIMEOUT_MS, static_cast<long>(TimeOut));
    curl_easy_setopt(easy.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(easy.get(), CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(easy.get(), CURLOPT_ERRORBUFFER, errorText);
    curl_multi_add_handle(multi.get(), easy.get());

    // The caller waits for the answer; the transfer's own time-out bounds the loop.
    int running = 1;
    while (running) {
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK) break;
        if (running) curl_multi_poll(multi.get(), nullptr, 0, 100, nullptr);
    }
    CURLcode result = CURLE_FAILED_INIT;
    int pending = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi.get(), &pending)) {
        if (msg->msg == CURLMSG_DONE) result = msg->data.result;
    }
    long status = 0;
    curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
    curl_multi_remove_handle(multi.get(), easy.get());
    if (result != CURLE_OK) {
        throw WebException("Upload to " + url + " failed: " + (errorText[0] ? errorText : curl_easy_strerror(result)));
    }
    if (status < 200 || status >= 300) {
        throw WebException("Upload to " + url + " failed: the server answered " + std::to_string(status));
    }
    return body;
}

void VantorLogUploader::UpLoadFile(const std::string& filename, const std::string& backfilename) {
    fs::path folder = fs::path(backfilename).parent_path();
    if (!folder.empty()) fs::create_directories(folder);
    std::error_code ec;
    if (!fs::is_regular_file(filename, ec)) return;
    FileTool::Delete(backfilename);
    // The copy is what gets sent, so lines logged during the upload are not in it.
    std::vector<std::uint8_t> bytes = ReadShared(filename);
    {
        FileStream copy(backfilename, FileMode::Create, FileAccess::Write);
        copy.Write(bytes);
    }
    WebClientEx client;
    client.TimeOut = 10000;
    const std::string platformName = PathSetting::Instance().GetPlatformName(Platform::Application::platform());
    client.AddQuery("name", platformName + "_" + UserName());
    if (ServerAddress().empty()) throw Platform::InvalidOperationException("The log server address is not set");
    client.UploadFile(POST_LOG_URL(), backfilename);
    FileTool::Delete(backfilename);
}

}  // namespace VantorEngine
