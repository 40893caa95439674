#pragma once
// The base of the launcher's download steps: a phase the launcher states read, and the Done
// and Error flags. A step is ticked by its state once a frame until it reports Done.
#include <cstdint>
#include <memory>
#include <string>

#include "assets/ResourceMapping.h"

namespace VantorEngine {

enum class DownloadPhase : std::int32_t {
    Default = 0,
    ResVersionFileDownloading = 1,
    ResVersionFileDownloaded = 2,
    ConfigFileDownloading = 3,
    ConfigFileDownloaded = 4,
    NoticeFileDownloading = 5,
    NoticeFileDownloaded = 6,
    UpdateNoticeFileDownloading = 7,
    UpdateNoticeFileDownloaded = 8,
    ServerListFileDownloading = 9,
    ServerListFileDownloaded = 10,
    AppDownloading = 11,
    AppDownloaded = 12,
    MappingFileDownloading = 13,
    MappingFileDownloaded = 14,
    PrepareDownloadResources = 15,
    DownloadResourcesPrepared = 16,
    ResourcesDownloading = 17,
    ResourcesDownloaded = 18,
    Done = 19,
};

// Steps hand their completions a weak reference to themselves, so a step dropped by its state
// never receives one; make them with std::make_shared.
class Downloader : public std::enable_shared_from_this<Downloader> {
public:
    virtual ~Downloader() = default;
    Downloader(const Downloader&) = delete;
    Downloader& operator=(const Downloader&) = delete;

    const std::string& Message() const { return _message; }
    // Logs the text it replaces, then keeps the new one.
    void SetMessage(std::string message);

    // Runs _OnDispose once.
    void Dispose();
    bool IsDisposed() const { return _disposed; }
    virtual void Tick(float deltaTime);

    DownloadPhase phase = DownloadPhase::Default;
    bool Done = false;
    bool Error = false;

protected:
    Downloader() = default;
    virtual void _OnDispose() {}
    virtual bool _CanDownload(const MappingItem& item);

private:
    std::string _message;
    std::string _serverPath;
    bool _disposed = false;
};

}  // namespace VantorEngine
