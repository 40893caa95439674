#pragma once
// The launcher's resource download: every mapped disk file that is missing is offered to the
// user with its size (after a free-space check), fetched with up to five requests in flight,
// checked against the digest of its name, written under that name and recorded; failed files
// are tried again on the next content servers in up to ten more passes. Every pass ends with
// outdated files removed and the default mapping saved.
#include <any>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "assets/ResourceMapping.h"
#include "assets/launcher/DiskFileCheck.h"
#include "assets/launcher/Downloader.h"
#include "assets/launcher/VantorWebRequest.h"
#include "engine/BinarySortedDictionary.h"
#include "engine/Routine.h"
#include "engine/Zip.h"

namespace VantorEngine {

class DownloadParam {
public:
    std::string fullPath;
    MappingItemPtr item;
    std::shared_ptr<Zip::Decompressor> decompressor = std::make_shared<Zip::Decompressor>();
};

class ResourceDownloader final : public Downloader {
public:
    static constexpr int MaxAsyncDownload = 5;
    static constexpr int MaxRoundTimes = 10;
    static constexpr std::int64_t _MemoryB = 1;
    static constexpr std::int64_t _MemoryKB = 1024;
    static constexpr std::int64_t _MemoryMB = 1048576;
    static constexpr std::int64_t PredicateDownloadSpeed = 409600;
    static constexpr int _Timeout = 5;

    ResourceDownloader();
    ~ResourceDownloader() override { Dispose(); }

    void Tick(float deltaTime) override;

    static int _CalRawTimeout(std::int64_t resourceSize) { return static_cast<int>(resourceSize / PredicateDownloadSpeed) + 1; }
    // The transfer size: the zip copy's when there is one.
    static std::int64_t TransferSize(const MappingItem& item) { return item.CompressedSize > 0 ? item.CompressedSize : item.SelfSize; }
    void _OnClickDownloadBtn() { phase = DownloadPhase::DownloadResourcesPrepared; }
    void _OnClickCancelBtn() { phase = DownloadPhase::Done; }

    int InFlight() const { return _currentAsynDownload; }
    int RoundTimes() const { return _roundTimes; }
    const std::vector<VantorWebRequestPtr>& CurrentRequests() const { return _currentRequests; }
    std::int64_t NeedDownloadTotalSize() const { return _needDownloadTotalSize; }
    std::int64_t AlreadyDownloadSize() const { return _alreadyDownloadSize; }
    // Between the user's confirmation and the end of the last pass.
    bool Downloading() const {
        return phase == DownloadPhase::DownloadResourcesPrepared || phase == DownloadPhase::ResourcesDownloading ||
               phase == DownloadPhase::ResourcesDownloaded;
    }
    int FilesWritten() const { return _filesWritten; }
    // Files of the disk folder the mapping names that are not there (or not whole) now.
    int FilesMissing();

    static std::string _CheckDecompress(const std::string& bytes, const std::any& parameter);

private:
    void _PrepareDownloadResources();
    void _CheckDownloadSize(std::int64_t need, std::int64_t already);
    void _ShowBegin();
    void _DownloadResources();
    void _StartPass(std::vector<MappingItemPtr> items);
    static Routine _AsynDownloadResources(std::weak_ptr<Downloader> owner, std::vector<MappingItemPtr> items);
    // False when the routine has reached the end of its list.
    bool _Step(std::size_t& position, const std::vector<MappingItemPtr>& items);
    void _OnResourceDownloaded(const VantorWebRequestPtr& request);
    void _TickDownloading();
    void _FinishDownloadResource(std::size_t position, const std::vector<MappingItemPtr>& items);
    void _CheckResources();
    void _Failed(const MappingItemPtr& item);
    bool _CheckOnDisk(const MappingItem& item, const std::string& fullPath);
    void _FailOnDisk();
    void _ShowDiskBox();
    double _SecondsSinceStart() const;

    int _lock = 0;
    int _currentAsynDownload = 0;
    int _alreadyDownloaded = 0;
    std::int64_t _needDownloadTotalSize = 0;
    std::int64_t _alreadyDownloadSize = 0;
    bool _progressInfoDitry = false;
    std::chrono::steady_clock::time_point _startTime;
    BinarySortedDictionary<std::string, MappingItemPtr> _downloadFailedItems;
    std::vector<MappingItemPtr> _mappingItems;
    std::vector<std::shared_ptr<DownloadParam>> _resourceDownloadParams;
    VantorWebRequestPtr _currentRequest;
    std::vector<VantorWebRequestPtr> _currentRequests;
    std::string _memorySizeStr;
    std::int64_t _memoryUnit = 1;
    int _roundTimes = 0;
    std::unique_ptr<DiskFileCheck> _diskCheck;
    int _filesWritten = 0;
    bool _writeFailed = false;  // a fetched file could not be written: no further pass
    std::string _notAFile;  // the first thing found standing where a file belongs
};

}  // namespace VantorEngine
