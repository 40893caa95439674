/*
 * Downloads the launcher's control files one after another: config, notice, update notice,
 * resource version and resource mapping. The phase drives the order: Tick starts the next download
 * when a phase says the last file has arrived, and the request's completion moves the phase on.
 * All completions pass through _OnCommonFileDownloadCompleted, which retries on another server,
 * fails the step or runs the file's own success code. The step ends in phase Done, with Error
 * telling failure from success. Results are left in the file tools and in the shared resource
 * mapping.
 */
#include "assets/launcher/PreDownloader.h"

#include <exception>
#include <filesystem>
#include <span>

#include "assets/LoadResourceUrlUtils.h"
#include "assets/launcher/DiskFileCheck.h"
#include "assets/launcher/DownloadUtility.h"
#include "assets/launcher/LauncherFiles.h"
#include "assets/launcher/LauncherMessages.h"
#include "assets/launcher/UIDownload.h"
#include "assets/launcher/UILocaleConfig.h"
#include "engine/Console.h"
#include "engine/FileTool.h"
#include "platform/Application.h"
#include "platform/Input.h"

namespace VantorEngine {

namespace M = DownloadMessages;
using Client::Launcher::UIDownload;
using Client::Launcher::UILocaleConfig;

namespace {

// The span only points into the string, so the string must outlive it; the callers here pass a
// local that does.
std::span<const std::uint8_t> AsBytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// A digest names the file "mapping.<digest>", so it must be four lower-case hex digits.
bool IsDigest(const std::string& digest) {
    // For example, 0a1f passes, while 0A1F, 0a1 and an empty text do not. Since the digest becomes
    // part of a file name, this also keeps path separators out of it.
    if (digest.size() != 4) return false;
    for (char c : digest)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// The retry of a file: the next server, the file's URL there, the line with that URL, a fresh attempt.
PreDownloader::Action RetryOnNextServer(std::string (*url)(), const char* line) {
    return [url, line](const VantorWebRequestPtr& r) {
        // The server has to change before url() is called, because the address is built for the
        // server selected at that moment.
        DownloadUtility::ChangeServerUrl();
        r->SetUrl(url());
        Console::LogError(line, r->Url());
        r->Send();
    };
}

}  // namespace

void PreDownloader::Tick(float) {
    switch (phase) {
        case DownloadPhase::Default: _DownloadConfigFile(); break;
        case DownloadPhase::ConfigFileDownloaded: _DownloadNoticeFile(); break;
        case DownloadPhase::NoticeFileDownloaded: _DownloadUpdateNoticeFile(); break;
        case DownloadPhase::UpdateNoticeFileDownloaded: _DownloadResourceVersionFile(); break;
        case DownloadPhase::ResVersionFileDownloaded: _DownloadMappingFile(); break;
        case DownloadPhase::ServerListFileDownloaded: _DownloadNoticeFile(); break;
        case DownloadPhase::Done:
            Done = true;
            if (Error) _CheckBackBtn();
            break;
        // The phases that mean a download is running land here, so ticks do nothing until the
        // completion sets a new phase.
        default: break;
    }
}

void PreDownloader::_CheckBackBtn() {
    if (Platform::Input::GetKeyDown(Platform::KeyCode::Escape)) Platform::Application::Quit();
}

void PreDownloader::_Send(const std::string& url, WebClientArgument argument,
                          void (PreDownloader::*completed)(const VantorWebRequestPtr&)) {
    // The callback holds a weak pointer, so a pending request neither keeps the step alive nor
    // calls into one that is gone.
    std::weak_ptr<Downloader> weak = weak_from_this();
    // The URL and timeout are always set here, so callers with no further needs can pass an empty
    // argument.
    argument.url = url;
    argument.timeout = _downloadTimeout;
    auto request = VantorWebRequest::CreateSyncRequest(
        argument.url, argument.localPathWithDigest, argument.checkDigest, argument.timeout, argument.param1, nullptr,
        [weak, completed](const VantorWebRequestPtr& r) {
            // A step dropped by its state has nobody left to continue.
            if (auto self = std::static_pointer_cast<PreDownloader>(weak.lock())) ((*self).*completed)(r);
        });
    request->Send();
}

void PreDownloader::_DownloadConfigFile() {
    // The phase is set before sending. If the completion ran within Send, setting it afterwards
    // would overwrite the completion's result and the step would wait forever.
    phase = DownloadPhase::ConfigFileDownloading;
    Console::Log(M::StartConfig);
    _Send(ConfigFileTools::Instance().ConfigFileUrl(), {}, &PreDownloader::_OnConfigFileDownloadCompleted);
}

void PreDownloader::_DownloadNoticeFile() {
    phase = DownloadPhase::NoticeFileDownloading;
    Console::Log(M::StartNotice);
    _Send(NoticeFileTools::Instance().NoticeFileUrl(), {}, &PreDownloader::_OnNoticeFileDownloadCompleted);
}

void PreDownloader::_DownloadUpdateNoticeFile() {
    phase = DownloadPhase::UpdateNoticeFileDownloading;
    Console::Log(M::StartUpdateNotice);
    _Send(UpdateNoticeFileTools::Instance().UpdateNoticeFileUrl(), {}, &PreDownloader::_OnUpdateNoticeFileDownloadCompleted);
}

void PreDownloader::_DownloadResourceVersionFile() {
    // With resource updates off, the version and mapping files are not needed and the step ends
    // successfully after the notices.
    if (!ConfigFileTools::Instance().GetConfigFile().ResourceUpdate) {
        phase = DownloadPhase::Done;
        return;
    }
    phase = DownloadPhase::ResVersionFileDownloading;
    Console::Log(M::StartVersion);
    _Send(ResourceVersionFileTools::Instance().ResourceVersionFileUrl(), {},
          &PreDownloader::_OnResourceVersionFileDownloadCompleted);
}

WebClientArgument PreDownloader::_MappingArgument(const std::string& url) const {
    WebClientArgument a;
    a.url = url;
    a.localPathWithDigest = _mappingFileName;
    a.checkDigest = true;
    a.timeout = _downloadTimeout;
    // The full local path travels with the request, and the completion reads it back from param1
    // to know where to store the file.
    a.param1 = DownloadMappingParam{DownloadUtility::GetFullPath(_mappingFileName), url};
    return a;
}

void PreDownloader::_DownloadMappingFile() {
    phase = DownloadPhase::MappingFileDownloading;
    // An empty text makes Create return the model kept by the version step. For digest 0a1f the
    // file name becomes mapping.0a1f.
    const std::string digest = ResourceVersionFileTools::Instance().Create("")->MappingDigest;
    _mappingFileName = std::string(M::MappingPrefix) + digest;
    const std::string fullPath = DownloadUtility::GetFullPath(_mappingFileName);
    std::error_code ec;
    // The status is taken once, before anything is cleared, and the error code overload reports
    // problems without throwing.
    const auto status = std::filesystem::status(fullPath, ec);
    // A folder that ClearEmptyFolder cannot clear fails this condition and drops into the next
    // branch, where it counts as something that is not a file.
    if (std::filesystem::is_directory(status) && DiskFileCheck::ClearEmptyFolder(fullPath)) {
        Console::LogWarning(M::MappingEmptyFolder, fullPath);
    } else if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        // Nothing can be written there, and no server changes that.
        Console::LogError(M::MappingNotAFile, fullPath);
        LoadResourceUrlUtils::NoteDiskFailure("the mapping file " + fullPath + " is not a file");
        phase = DownloadPhase::Done;
        Error = true;
        UIDownload::Instance().ShowMessageBox(UILocaleConfig::NotEnoughDisk(), [] { Platform::Application::Quit(); },
                                              UILocaleConfig::OKButton());
        return;
    }
    // A local file whose content does not match the digest is deleted, so that it is fetched again
    // instead of being loaded.
    if (std::filesystem::exists(fullPath, ec) && !DownloadUtility::IsFileDigestRight(fullPath, digest))
        FileTool::Delete(fullPath);
    // Existence is tested again because the line above may have removed the file. If it is still
    // there, it is loaded from disk and nothing is downloaded.
    if (std::filesystem::exists(fullPath, ec)) {
        auto text = FileTool::ReadAllText(fullPath);
        LoadResourceUrlUtils::GetResourceMapping().AddMappingData(text.value_or(""), LoadType::Disk);
        phase = DownloadPhase::Done;
        return;
    }
    const std::string url = DownloadUtility::GetResourceUrl(_mappingFileName);
    Console::Log(M::StartMapping);
    _Send(url, _MappingArgument(url), &PreDownloader::_OnMappingFileDownloadCompleted);
}

// Ends the step as failed: the launcher sees phase Done with Error set and does not move to the
// next state.
void PreDownloader::_Fail() {
    phase = DownloadPhase::Done;
    Error = true;
    DownloadUtility::ShowNetError();
}

void PreDownloader::_OnCommonFileDownloadCompleted(const VantorWebRequestPtr& request, const Action& retry,
                                                   const Action& success) {
    const auto error = request->Error();
    // Both a missing and an empty error text count as no error.
    if (error && !error->empty()) {
        // With a _downloadRound of 3, an error at circle 2 is retried, and one at circle 3 ends
        // the step with the network message.
        if (CdnServerFileTools::Instance().GetCircle() >= _downloadRound) {
            phase = DownloadPhase::Done;
            Error = true;
            Console::LogError(M::TooManyTimes);
            DownloadUtility::ShowNetError();
        } else {
            // The request is not disposed on this path, because the retry changes its address and
            // sends the same object again.
            retry(request);
        }
        return;
    }
    if (request->Bytes().empty()) {
        // Nothing arrived yet nothing failed: not a success, so the launcher does not go on
        // without the file.
        Console::LogError(M::EmptyDownload, request->Url());
        _Fail();
        request->Dispose();
        return;
    }
    // The success code parses and stores the file and may throw. Catching it here turns a
    // malformed file into a failed step, without trying another server.
    try {
        success(request);
    } catch (const std::exception& e) {
        // This also overrides any phase the success code had set before it threw.
        _Fail();
        Console::LogError(M::CommonException, std::string(e.what()), request->Url());
    }
    request->Dispose();
}

void PreDownloader::_OnConfigFileDownloadCompleted(const VantorWebRequestPtr& request) {
    // Saved before the retry changes the address, so the log names the URL that failed. The
    // retries of the other files log the new one.
    const std::string firstUrl = request->Url();
    _OnCommonFileDownloadCompleted(
        request,
        [firstUrl](const VantorWebRequestPtr& r) {
            DownloadUtility::ChangeServerUrl();
            r->SetUrl(ConfigFileTools::Instance().ConfigFileUrl());
            Console::LogError(M::RetryConfig, firstUrl);
            r->Send();
        },
        [this](const VantorWebRequestPtr& r) {
            // Parsing comes before the phase change, so a config that throws never counts as
            // downloaded.
            ConfigFileTools::Instance().CreateConfigFile(r->Bytes());
            phase = DownloadPhase::ConfigFileDownloaded;
            Console::Log(M::ConfigDownloaded, r->IsDone(), ConfigFileTools::Instance().GetConfigFile().ResourceVersion);
        });
}

void PreDownloader::_OnNoticeFileDownloadCompleted(const VantorWebRequestPtr& request) {
    _OnCommonFileDownloadCompleted(
        request,
        RetryOnNextServer([] { return NoticeFileTools::Instance().NoticeFileUrl(); }, M::RetryNotice),
        [this](const VantorWebRequestPtr& r) {
            // The notice is parsed and set to this step's language in one call, so its texts are
            // ready before the phase moves on.
            NoticeFileTools::Instance().CreateNoticeFile(_language, r->Bytes());
            phase = DownloadPhase::NoticeFileDownloaded;
            Console::Log(M::NoticeDownloaded, r->IsDone());
        });
}

void PreDownloader::_OnUpdateNoticeFileDownloadCompleted(const VantorWebRequestPtr& request) {
    _OnCommonFileDownloadCompleted(
        request,
        RetryOnNextServer([] { return UpdateNoticeFileTools::Instance().UpdateNoticeFileUrl(); }, M::RetryUpdateNotice),
        [this](const VantorWebRequestPtr& r) {
            UpdateNoticeFileTools::Instance().CreateUpdateNoticeFile(_language, r->Bytes());
            phase = DownloadPhase::UpdateNoticeFileDownloaded;
            Console::Log(M::UpdateNoticeDownloaded, r->IsDone());
        });
}

void PreDownloader::_OnResourceVersionFileDownloadCompleted(const VantorWebRequestPtr& request) {
    _OnCommonFileDownloadCompleted(
        request,
        RetryOnNextServer([] { return ResourceVersionFileTools::Instance().ResourceVersionFileUrl(); }, M::RetryVersion),
        [this](const VantorWebRequestPtr& r) {
            auto& tools = ResourceVersionFileTools::Instance();
            const std::string path = tools.LocalFullPath();
            // The digest of the previous run has to be read now, because the local version file is
            // overwritten further down.
            std::string previous;
            try {
                std::error_code ec;
                const auto folder = std::filesystem::path(path).parent_path();
                if (!path.empty() && std::filesystem::exists(folder, ec) && std::filesystem::exists(path, ec))
                    previous = tools.Create(FileTool::ReadAllText(path).value_or(""))->MappingDigest;
            } catch (const std::exception& e) {
                // An unreadable old version file does not fail the step; its only effect is that
                // no old mapping file is deleted.
                Console::LogError(M::OldVersionFailed, std::string(e.what()));
                previous.clear();
            }
            const std::string body = r->Bytes();
            // A file that does not parse or names no digest is neither stored nor used.
            const std::string digest = ResourceVersionFile(body).MappingDigest;
            // The exception reaches the common handler, which fails the step before the new
            // version is kept or written.
            if (!IsDigest(digest)) throw Platform::FormatException("version.json names no mapping digest: " + digest);
            // This replaces the old model that reading the local file put in place, so
            // _DownloadMappingFile works with the new digest.
            tools.Create(body);
            // If the digest changes from 0a1f to 7c22, mapping.0a1f is deleted. If it stays the
            // same, the file is kept and the mapping step can reuse it.
            if (!previous.empty() && previous != digest) {
                const std::string old = std::string(M::MappingPrefix) + previous;
                // The old digest comes from a file on disk, so its form is checked before it
                // becomes part of a path to delete.
                if (IsDigest(previous) && FileTool::Delete(DownloadUtility::GetFullPath(old))) Console::Log(M::DeleteOldMapping, old);
            }
            FileTool::WriteAllBytes(path, AsBytes(body));
            phase = DownloadPhase::ResVersionFileDownloaded;
            Console::Log(M::VersionDownloaded, r->IsDone());
        });
}

void PreDownloader::_OnMappingFileDownloadCompleted(const VantorWebRequestPtr& request) {
    _OnCommonFileDownloadCompleted(
        request,
        [this](const VantorWebRequestPtr& r) {
            DownloadUtility::ChangeServerUrl();
            // The URL is rebuilt after the server change, and the whole argument with it, since
            // param1 carries the URL too.
            const std::string url = DownloadUtility::GetResourceUrl(_mappingFileName);
            // The completion dropped the digest path; the next attempt checks it again.
            r->SetArgument(_MappingArgument(url));
            Console::LogError(M::RetryMapping, r->Url());
            r->Send();
        },
        [this](const VantorWebRequestPtr& r) {
            // The pointer form of any_cast returns null on a type mismatch, which the next line
            // turns into a failed step.
            const auto* param = std::any_cast<DownloadMappingParam>(&r->Argument().param1);
            if (!param) throw Platform::InvalidOperationException("the mapping request lost its parameter");
            const std::string body = r->Bytes();
            // The name contains the digest, so a later run with the same digest finds this file
            // and loads it without a download.
            FileTool::WriteAllBytes(param->localMappingFileName, AsBytes(body));
            LoadResourceUrlUtils::GetResourceMapping().AddMappingData(body, LoadType::Disk);
            // Done with Error left unset is the signal on which the launcher moves to its next
            // state.
            phase = DownloadPhase::Done;
            Console::Log(M::MappingDownloaded, r->IsDone());
        });
}

}  // namespace VantorEngine
