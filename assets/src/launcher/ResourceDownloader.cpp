#include "assets/launcher/ResourceDownloader.h"

#include <filesystem>
#include <fstream>
#include <span>

#include "app/SystemApi.h"
#include "assets/LoadResourceUrlUtils.h"
#include "assets/launcher/DiskFileCheck.h"
#include "assets/launcher/DownloadUtility.h"
#include "assets/launcher/LauncherMessages.h"
#include "assets/launcher/UIDownload.h"
#include "assets/launcher/UILocaleConfig.h"
#include "engine/Console.h"
#include "engine/CoroutineManager.h"
#include "engine/FileTool.h"
#include "engine/PathTool.h"
#include "engine/Stream.h"
#include "platform/Application.h"
#include "platform/Format.h"

namespace VantorEngine {

namespace M = DownloadMessages;
namespace fs = std::filesystem;
using Client::Launcher::UIDownload;
using Client::Launcher::UILocaleConfig;

namespace {

// Paths named by downloaded rows must stay inside the disk folder.
bool InsideDiskFolder(const std::string& localPathWithDigest, const std::string& fullPath) {
    if (!PathTool::IsSafeRelative(localPathWithDigest)) return false;
    const fs::path base = fs::path(DownloadUtility::LocalPath()).lexically_normal();
    const fs::path full = fs::path(fullPath).lexically_normal();
    auto b = base.begin(), f = full.begin();
    for (; b != base.end() && !b->empty(); ++b, ++f)
        if (f == full.end() || *b != *f) return false;
    return f != full.end();
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

// A file on disk is only as good as its size: one cut short or replaced counts as not there,
// so it is fetched again like a missing one. A row without a size is taken on presence alone.
// (The preparation has checked the content; this is the cheap test of each pass.)
bool OnDisk(const MappingItem& item, const std::string& fullPath) {
    std::error_code ec;
    if (!fs::is_regular_file(fullPath, ec)) return false;
    if (item.SelfSize <= 0) return true;
    const auto size = fs::file_size(fullPath, ec);
    return !ec && static_cast<std::int64_t>(size) == item.SelfSize;
}

void RemoveDamaged(const std::string& fullPath) {
    std::error_code ec;
    fs::remove(fullPath, ec);
}

}  // namespace

ResourceDownloader::ResourceDownloader() : _startTime(std::chrono::steady_clock::now()) {}

double ResourceDownloader::_SecondsSinceStart() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _startTime).count();
}

void ResourceDownloader::Tick(float) {
    switch (phase) {
        case DownloadPhase::Default: _PrepareDownloadResources(); break;
        case DownloadPhase::DownloadResourcesPrepared: _DownloadResources(); break;
        case DownloadPhase::ResourcesDownloading: _TickDownloading(); break;
        case DownloadPhase::ResourcesDownloaded: _CheckResources(); break;
        case DownloadPhase::Done: Done = true; break;
        default: break;
    }
}

void ResourceDownloader::_PrepareDownloadResources() {
    Console::Log(M::PrepareResources);
    phase = DownloadPhase::PrepareDownloadResources;
    _mappingItems.clear();
    const auto all = LoadResourceUrlUtils::GetResourceMapping().GetAllMappingItems();
    for (int i = 0; i < all.Count(); ++i) _mappingItems.push_back(all[i]);
    _diskCheck = std::make_unique<DiskFileCheck>(PathTool::Combine(DownloadUtility::LocalPath(), DiskFileCheck::FileName));
    std::vector<std::string> recorded;
    if (Exists(DownloadUtility::DownloadedResourceFileRecord()))
        recorded = FileTool::ReadAllLines(DownloadUtility::DownloadedResourceFileRecord()).value_or(std::vector<std::string>{});
    int toFetch = 0;
    for (const auto& item : _mappingItems) {
        if (!item || !_CanDownload(*item) || item->LoadType != LoadType::Disk) continue;
        const std::string fullPath = DownloadUtility::GetFullPath(item->LocalPathWithDigest);
        const bool listed = std::find(recorded.begin(), recorded.end(), fullPath) != recorded.end();
        const bool present = _CheckOnDisk(*item, fullPath);
        if (listed || !present) {
            _needDownloadTotalSize += TransferSize(*item);
            ++toFetch;
            if (listed && present) {
                _alreadyDownloadSize += TransferSize(*item);
                ++_alreadyDownloaded;
            }
        }
    }
    if (const std::string e = _diskCheck->Save(); !e.empty()) Console::LogWarning(M::StampsNotSaved, e);
    if (!_notAFile.empty()) {
        _FailOnDisk();
        return;
    }
    Console::Log(M::NeedCounts, toFetch, _alreadyDownloaded);
    Console::Log(M::NeedSizes, _needDownloadTotalSize, _alreadyDownloadSize);
    _CheckDownloadSize(_needDownloadTotalSize, _alreadyDownloadSize);
}

// Content the name's digest does not vouch for counts as not downloaded: it is removed, so that
// a stop before it is fetched again does not leave it to the next start's readers.
bool ResourceDownloader::_CheckOnDisk(const MappingItem& item, const std::string& fullPath) {
    // A row naming a place outside the disk folder is never read or removed; the pass fails it.
    if (!InsideDiskFolder(item.LocalPathWithDigest, fullPath)) return false;
    std::string reason;
    switch (_diskCheck->Check(item, fullPath, &reason)) {
        case DiskFileCheck::Verdict::Good: return true;
        case DiskFileCheck::Verdict::Missing: return false;
        case DiskFileCheck::Verdict::WrongSize: {
            std::error_code ec;
            const auto size = fs::file_size(fullPath, ec);
            Console::LogWarning(M::DamagedOnDisk, fullPath, ec ? std::int64_t{-1} : static_cast<std::int64_t>(size), item.SelfSize);
            return false;
        }
        case DiskFileCheck::Verdict::WrongDigest:
            RemoveDamaged(fullPath);
            Console::LogWarning(M::DamagedDigest, fullPath, reason);
            return false;
        case DiskFileCheck::Verdict::Unreadable:
            RemoveDamaged(fullPath);
            Console::LogWarning(M::UnreadableOnDisk, fullPath, reason);
            return false;
        case DiskFileCheck::Verdict::NotAFile:
            if (DiskFileCheck::ClearEmptyFolder(fullPath)) {
                Console::LogWarning(M::EmptyFolderRemoved, fullPath);
                return false;
            }
            Console::LogError(M::NotAFileOnDisk, fullPath, reason);
            if (_notAFile.empty()) _notAFile = fullPath + " is " + reason + " where a downloaded file belongs";
            return false;
    }
    return false;
}

// Nothing can be written where something else stands; no other server would change that.
void ResourceDownloader::_FailOnDisk() {
    LoadResourceUrlUtils::NoteDiskFailure(_notAFile);
    phase = DownloadPhase::Done;
    Error = true;
    _ShowDiskBox();
}

void ResourceDownloader::_ShowDiskBox() {
    UIDownload::Instance().ShowMessageBox(UILocaleConfig::NotEnoughDisk(), [] { Platform::Application::Quit(); },
                                          UILocaleConfig::OKButton());
}

void ResourceDownloader::_CheckDownloadSize(std::int64_t need, std::int64_t already) {
    if (need <= already) {
        phase = DownloadPhase::Done;
        return;
    }
    if (need < _MemoryKB) {
        _memorySizeStr = M::UnitB;
        _memoryUnit = _MemoryB;
    } else if (need < _MemoryMB) {
        _memorySizeStr = M::UnitKB;
        _memoryUnit = _MemoryKB;
    } else {
        _memorySizeStr = M::UnitMB;
        _memoryUnit = _MemoryMB;
    }
    Console::Log(M::DownloadSize, (need - already) / _memoryUnit, _memorySizeStr);
    _ShowBegin();
}

void ResourceDownloader::_ShowBegin() {
    const std::int64_t remaining = _needDownloadTotalSize - _alreadyDownloadSize;
    std::weak_ptr<Downloader> weak = weak_from_this();
    auto self = [weak] { return std::static_pointer_cast<ResourceDownloader>(weak.lock()); };
    const float needMB = static_cast<float>(static_cast<double>(remaining) * 1.3 / 1048576.0);
    if (VantorSystem::SystemUtils::CheckDiskEnough(needMB)) {
        UIDownload::Instance().ShowConfirmCancelBox(
            Platform::Format(UILocaleConfig::DownloadSizeDesc(), remaining / _memoryUnit, _memorySizeStr),
            [self] {
                if (auto s = self()) s->phase = DownloadPhase::DownloadResourcesPrepared;
            },
            [] { Platform::Application::Quit(); }, UILocaleConfig::OKButton(), UILocaleConfig::CancelButton());
    } else {
        UIDownload::Instance().ShowMessageBox(
            UILocaleConfig::NotEnoughDisk(),
            [self] {
                if (auto s = self()) {
                    s->phase = DownloadPhase::Done;
                    s->Error = true;
                }
                Platform::Application::Quit();
            },
            UILocaleConfig::OKButton());
    }
}

void ResourceDownloader::_DownloadResources() {
    Console::Log(M::DownloadResources);
    phase = DownloadPhase::ResourcesDownloading;
    _StartPass(_mappingItems);
}

void ResourceDownloader::_StartPass(std::vector<MappingItemPtr> items) {
    CoroutineManager::StartCoroutine(_AsynDownloadResources(weak_from_this(), std::move(items)));
}

Routine ResourceDownloader::_AsynDownloadResources(std::weak_ptr<Downloader> owner, std::vector<MappingItemPtr> items) {
    std::size_t position = 0;
    while (true) {
        auto self = std::static_pointer_cast<ResourceDownloader>(owner.lock());
        // A step dropped by its state ends its pass.
        if (!self || self->IsDisposed()) co_return;
        if (!self->_Step(position, items)) co_return;
        self.reset();
        co_yield nullptr;
    }
}

bool ResourceDownloader::_Step(std::size_t& position, const std::vector<MappingItemPtr>& items) {
    if (position >= items.size() && _currentAsynDownload == 0) {
        _FinishDownloadResource(position, items);
        return false;
    }
    while (position < items.size() && _currentAsynDownload < MaxAsyncDownload) {
        const MappingItemPtr item = items[position++];
        if (!item || !_CanDownload(*item) || item->LoadType != LoadType::Disk) continue;
        const std::string fullPath = DownloadUtility::GetFullPath(item->LocalPathWithDigest);
        if (OnDisk(*item, fullPath)) continue;
        if (!InsideDiskFolder(item->LocalPathWithDigest, fullPath)) {
            Console::LogError(M::OutsideDiskFolder, item->LocalPathWithDigest);
            _Failed(item);
            continue;
        }
        std::shared_ptr<DownloadParam> param;
        if (!_resourceDownloadParams.empty()) {
            param = _resourceDownloadParams.back();
            _resourceDownloadParams.pop_back();
        } else {
            param = std::make_shared<DownloadParam>();
        }
        param->fullPath = fullPath;
        param->item = item;
        const std::string url = DownloadUtility::GetResourceUrl(item->LocalPathWithDigest);
        WebClientArgument::Decompressor decompressor;
        if (item->CompressedSize > 0) decompressor = &_CheckDecompress;
        const int timeout = static_cast<int>(TransferSize(*item) / PredicateDownloadSpeed) + 1;
        ++_currentAsynDownload;
        std::weak_ptr<Downloader> weak = weak_from_this();
        _currentRequest = VantorWebRequest::CreateSyncRequest(
            url, item->LocalPathWithDigest, true, timeout, param, std::move(decompressor), [weak](const VantorWebRequestPtr& r) {
                if (auto s = std::static_pointer_cast<ResourceDownloader>(weak.lock())) s->_OnResourceDownloaded(r);
            });
        _currentRequest->Send();
        _currentRequests.push_back(_currentRequest);
    }
    return true;
}

std::string ResourceDownloader::_CheckDecompress(const std::string& bytes, const std::any& parameter) {
    const auto* param = std::any_cast<std::shared_ptr<DownloadParam>>(&parameter);
    if (!param || !*param || bytes.empty()) return bytes;
    MemoryStream in(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    MemoryStream out;
    // The file is no larger than its mapped size; a bigger first entry is refused.
    const auto limit = static_cast<std::uint64_t>(std::max<std::int64_t>((*param)->item ? (*param)->item->SelfSize : 0, 0));
    (*param)->decompressor->Decompress(in, out, limit);
    auto result = out.ToArray();
    return std::string(result.begin(), result.end());
}

void ResourceDownloader::_Failed(const MappingItemPtr& item) { _downloadFailedItems.SetItem(item->LocalPath, item); }

void ResourceDownloader::_OnResourceDownloaded(const VantorWebRequestPtr& request) {
    ++_lock;
    const auto* held = std::any_cast<std::shared_ptr<DownloadParam>>(&request->Argument().param1);
    const std::shared_ptr<DownloadParam> param = held ? *held : nullptr;
    for (auto it = _currentRequests.begin(); it != _currentRequests.end(); ++it) {
        const auto* p = std::any_cast<std::shared_ptr<DownloadParam>>(&(*it)->Argument().param1);
        if (p && *p && param && (*p)->fullPath == param->fullPath) {
            _currentRequests.erase(it);
            break;
        }
    }
    MappingItemPtr item = param ? param->item : nullptr;
    const std::string fullPath = param ? param->fullPath : std::string();
    if (param) _resourceDownloadParams.push_back(param);
    --_currentAsynDownload;
    --_lock;
    if (!item) {
        request->Dispose();
        return;
    }
    if (request->Error()) {
        _Failed(item);
        request->Dispose();
        return;
    }
    try {
        const std::string body = request->Bytes();
        FileTool::WriteAllBytes(fullPath, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
        std::ofstream record(DownloadUtility::DownloadedResourceFileRecord(), std::ios::app);
        record << fullPath << '\n';
        record.flush();
        if (!record) throw Platform::IOException("cannot append to " + DownloadUtility::DownloadedResourceFileRecord());
        if (_diskCheck) _diskCheck->Stamp(item->LocalPathWithDigest, fullPath);
    } catch (const std::exception& e) {
        // A file that is not in place (or not recorded) is no success.
        Console::LogError(M::WriteFailed, fullPath, std::string(e.what()));
        _writeFailed = true;
        _Failed(item);
        request->Dispose();
        return;
    }
    _alreadyDownloadSize += TransferSize(*item);
    ++_filesWritten;
    _progressInfoDitry = true;
    request->Dispose();
}

int ResourceDownloader::FilesMissing() {
    int missing = 0;
    for (const auto& item : _mappingItems) {
        if (item && _CanDownload(*item) && item->LoadType == LoadType::Disk &&
            !OnDisk(*item, DownloadUtility::GetFullPath(item->LocalPathWithDigest)))
            ++missing;
    }
    return missing;
}

void ResourceDownloader::_TickDownloading() {
    if (_currentAsynDownload <= 0 || _needDownloadTotalSize == 0 || _lock > 0 || !_progressInfoDitry) return;
    _progressInfoDitry = false;
    UIDownload::Instance().ShowProgress(static_cast<float>(static_cast<double>(_alreadyDownloadSize) / static_cast<double>(_needDownloadTotalSize)));
    const double unit = static_cast<double>(_memoryUnit);
    UIDownload::Instance().ShowDownloadTips(
        UILocaleConfig::DownloadTips(),
        Platform::Format(M::ProgressFormat, static_cast<double>(_alreadyDownloadSize) / unit, _memorySizeStr,
                         static_cast<double>(_needDownloadTotalSize) / unit, _memorySizeStr));
}

void ResourceDownloader::_FinishDownloadResource(std::size_t position, const std::vector<MappingItemPtr>& items) {
    Console::Log(M::FinishPass);
    _resourceDownloadParams.clear();
    if (position == items.size() && _currentAsynDownload == 0) {
        if (phase == DownloadPhase::ResourcesDownloading) {
            LoadResourceUrlUtils::RemoveOutdatedResources();
            LoadResourceUrlUtils::SaveDefaultMappingFile();
        }
        if (_diskCheck) {
            if (const std::string e = _diskCheck->Save(); !e.empty()) Console::LogWarning(M::StampsNotSaved, e);
        }
        phase = DownloadPhase::ResourcesDownloaded;
    }
    _currentRequests.clear();
    if (Exists(DownloadUtility::DownloadedResourceFileRecord())) FileTool::Delete(DownloadUtility::DownloadedResourceFileRecord());
}

void ResourceDownloader::_CheckResources() {
    // Another server does not cure a disk that cannot take the files.
    if (_downloadFailedItems.Count() > 0 && _roundTimes < MaxRoundTimes && !_writeFailed) {
        DownloadUtility::ChangeServerUrl();
        std::vector<MappingItemPtr> again;
        const auto failed = _downloadFailedItems.Values();
        for (int i = 0; i < failed.Count(); ++i) again.push_back(failed[i]);
        _downloadFailedItems = BinarySortedDictionary<std::string, MappingItemPtr>();
        phase = DownloadPhase::ResourcesDownloading;
        _StartPass(std::move(again));
        ++_roundTimes;
        return;
    }
    if (_downloadFailedItems.Count() > 0) {
        Console::Log(M::CheckTimes, _roundTimes);
        Console::Log(M::FailedHead);
        const auto failed = _downloadFailedItems.Values();
        for (int i = 0; i < failed.Count(); ++i) Console::LogError(M::FailedItem, failed[i]->ToString());
        phase = DownloadPhase::Done;
        Error = true;
        if (_writeFailed) {
            _ShowDiskBox();
        } else {
            DownloadUtility::ShowNetError();
        }
        Console::Log(M::TimeConsumed, _SecondsSinceStart());
        return;
    }
    Console::Log(M::AllDownloaded);
    UIDownload::Instance().ShowProgress(1);
    UIDownload::Instance().ShowDownloadTips(UILocaleConfig::ResourceDownloaded(), "");
    phase = DownloadPhase::Done;
    Error = false;
    Console::Log(M::TimeConsumed, _SecondsSinceStart());
}

}  // namespace VantorEngine
