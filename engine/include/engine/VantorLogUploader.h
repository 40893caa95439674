#pragma once
// Sends a log file to the log server: the file is copied first (the logger keeps the live
// file open) and the copy is posted as a multipart form with one "file" part. The server
// address is a setting with no built-in value; no credentials are sent; certificates are checked.
#include <string>
#include <utility>
#include <vector>

namespace VantorEngine {

class VantorLogUploader {
public:
    // The player's user name, set when the login finishes; empty before.
    static std::string UserName();
    static void SetUserName(const std::string& name);

    // Scheme, host and port of the log server ("https://logs.example:8443").
    static std::string ServerAddress();
    static void SetServerAddress(const std::string& address);
    // The server address followed by "/log-cgi/servlet/UploadFileServlet".
    static std::string POST_LOG_URL();

    // An HTTP client whose every request times out after TimeOut milliseconds. Requests run on
    // libcurl's multi interface, polled on the calling thread until they end.
    class WebClientEx {
    public:
        int TimeOut = 100000;
        // Query parameters, percent-encoded onto every request.
        void AddQuery(const std::string& name, const std::string& value) { query_.emplace_back(name, value); }
        // POSTs the file as the multipart part "file" (with its file name) and waits for the
        // answer. Throws WebException for no connection, a time-out or an error status.
        std::string UploadFile(const std::string& url, const std::string& fileName) const;

    private:
        std::vector<std::pair<std::string, std::string>> query_;
    };

    // Copies `filename` to `backfilename`, uploads the copy and deletes it. Nothing happens
    // when `filename` does not exist. A failure is thrown and the copy is left in place.
    static void UpLoadFile(const std::string& filename, const std::string& backfilename);
};

}  // namespace VantorEngine
