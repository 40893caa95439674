#include "assets/launcher/CdnFileDownloader.h"

#include <exception>
#include <optional>

#include "assets/LoadResourceUrlUtils.h"
#include "assets/launcher/LauncherFiles.h"
#include "assets/launcher/LauncherMessages.h"
#include "engine/Console.h"
#include "engine/OS.h"
#include "client/GameSetting.h"

namespace Client {

namespace M = VantorEngine::DownloadMessages;
using VantorEngine::Console;

bool CdnFileDownloader::_downloadingNotice = false;
std::function<void()> CdnFileDownloader::_handleDownloadNotice;

namespace {
std::optional<std::string>& LanguageSlot() {
    static std::optional<std::string> language;
    return language;
}
}  // namespace

const std::string& CdnFileDownloader::Language() {
    auto& slot = LanguageSlot();
    if (!slot) slot = LanguageName(GameSetting::Instance().CurrentLanguage());
    return *slot;
}

void CdnFileDownloader::DownloadNoticeFile(std::function<void()> handler) {
    if (VantorEngine::OS::IsEditor() && !VantorEngine::LoadResourceUrlUtils::LoadFromInternet()) return;
    if (_downloadingNotice) return;
    _downloadingNotice = true;
    _handleDownloadNotice = std::move(handler);
    Console::Log(M::StartNotice);
    // The request is kept alive by its routine and its queued completion, and never disposed.
    auto request = VantorEngine::VantorWebRequest::CreateSyncRequest(
        VantorEngine::NoticeFileTools::Instance().NoticeFileUrl(), {}, false, _downloadTimeout, {}, nullptr, &_OnDownloaded);
    request->Send();
}

void CdnFileDownloader::_OnDownloaded(const VantorEngine::VantorWebRequestPtr& request) {
    const std::string body = request->Bytes();
    if (request->IsDone() && !body.empty()) {
        // Invalid text must not leave the flag set, or no notice could ever be fetched again.
        try {
            VantorEngine::NoticeFileTools::Instance().CreateNoticeFile(Language(), body);
            Console::Log(M::NoticeDownloaded, request->IsDone());
        } catch (const std::exception& e) {
            Console::LogError(M::NoticeInvalid, std::string(e.what()));
        }
    }
    _downloadingNotice = false;
    if (auto handler = _handleDownloadNotice) handler();
}

void CdnFileDownloader::ResetForTests() {
    _downloadingNotice = false;
    _handleDownloadNotice = nullptr;
    LanguageSlot().reset();
}

}  // namespace Client
