#pragma once
// The launcher's pre-download: the configuration, the two notices and, when resource updates
// are on, the resource version file and the mapping it names, one after the other, each
// retried on the next content server until the server list has been passed ten times.
#include <functional>
#include <string>

#include "assets/launcher/Downloader.h"
#include "assets/launcher/VantorWebRequest.h"

namespace VantorEngine {

struct DownloadMappingParam {
    std::string localMappingFileName;
    std::string mappingFileUrl;
};

class PreDownloader final : public Downloader {
public:
    static constexpr int _downloadTimeout = 5;
    static constexpr int _downloadRound = 10;

    explicit PreDownloader(std::string language) : _language(std::move(language)) {}
    ~PreDownloader() override { Dispose(); }

    void Tick(float deltaTime) override;

    const std::string& MappingFileName() const { return _mappingFileName; }

    void _DownloadServerlistFile() {}
    void _OnServerlistDownloadCompleted(const VantorWebRequestPtr&) { phase = DownloadPhase::ServerListFileDownloaded; }

    using Action = std::function<void(const VantorWebRequestPtr&)>;

private:
    void _CheckBackBtn();
    void _DownloadConfigFile();
    void _DownloadNoticeFile();
    void _DownloadUpdateNoticeFile();
    void _DownloadResourceVersionFile();
    void _DownloadMappingFile();
    // Sends a request whose completion calls `completed` on this step while it lives.
    void _Send(const std::string& url, WebClientArgument argument, void (PreDownloader::*completed)(const VantorWebRequestPtr&));
    void _OnCommonFileDownloadCompleted(const VantorWebRequestPtr& request, const Action& retry, const Action& success);
    void _Fail();
    // The mapping request checks its body against the digest of its name, on every attempt.
    WebClientArgument _MappingArgument(const std::string& url) const;

    void _OnConfigFileDownloadCompleted(const VantorWebRequestPtr& request);
    void _OnNoticeFileDownloadCompleted(const VantorWebRequestPtr& request);
    void _OnUpdateNoticeFileDownloadCompleted(const VantorWebRequestPtr& request);
    void _OnResourceVersionFileDownloadCompleted(const VantorWebRequestPtr& request);
    void _OnMappingFileDownloadCompleted(const VantorWebRequestPtr& request);

    std::string _language;
    std::string _mappingFileName;
};

}  // namespace VantorEngine
