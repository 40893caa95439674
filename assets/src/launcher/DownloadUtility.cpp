#include "assets/launcher/DownloadUtility.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "assets/LoadResourceUrlUtils.h"
#include "assets/launcher/LauncherMessages.h"
#include "assets/launcher/UIDownload.h"
#include "assets/launcher/UILocaleConfig.h"
#include "engine/Console.h"
#include "engine/Md5Utilities.h"
#include "engine/OS.h"
#include "engine/PathTool.h"
#include "platform/Application.h"
#include "platform/Format.h"
#include "platform/PlayerPrefs.h"
#include "platform/assets/Resources.h"

namespace VantorEngine {

namespace M = DownloadMessages;

// ---- server choice

const CdnServer* CdnServerFileTools::ServerSelector::GetServer() const {
    if (index < 0 || index >= static_cast<int>(_servers.size())) return nullptr;
    return &_servers[static_cast<size_t>(index)];
}

const CdnServer* CdnServerFileTools::ServerSelector::GetNextServer() {
    ++_nextTimes;
    ++index;
    if (index >= static_cast<int>(_servers.size())) {
        ++_circle;
        index = 0;
    }
    if (_servers.empty()) {
        Console::LogError(M::IndexError, index, static_cast<int>(_servers.size()));
        return nullptr;
    }
    return &_servers[static_cast<size_t>(index)];
}

void CdnServerFileTools::Load() {
    auto text = Platform::Resources::Load<Platform::TextAsset>(M::CdnServerResource);
    if (!text) {
        // Without the list there is no server: the downloads fail into their error boxes.
        Console::LogError(M::CdnServerMissing);
        _cdnServersFile = std::make_unique<CdnServersFile>(std::vector<CdnServer>{});
        _selector = std::make_unique<ServerSelector>(std::vector<CdnServer>{});
        return;
    }
    Load(text->text());
}

void CdnServerFileTools::Load(const std::string& json) {
    _cdnServersFile = std::make_unique<CdnServersFile>(json);
    _selector = std::make_unique<ServerSelector>(_cdnServersFile->Servers);
}

const CdnServer* CdnServerFileTools::GetServer() const { return _selector ? _selector->GetServer() : nullptr; }

const CdnServer* CdnServerFileTools::GetNextServer() {
    if (!_selector) _selector = std::make_unique<ServerSelector>(std::vector<CdnServer>{});
    return _selector->GetNextServer();
}

int CdnServerFileTools::GetNextTimes() const { return _selector ? _selector->NextTimes() : 0; }
int CdnServerFileTools::GetCircle() const { return _selector ? _selector->Circle() : 0; }

std::string CdnServerFileTools::ProductVersion() const {
    return _cdnServersFile ? _cdnServersFile->ProductVersion : std::string(M::DefaultProductVersion);
}

std::string CdnServerFileTools::Channel() const {
    return _cdnServersFile ? _cdnServersFile->Channel : std::string(M::DefaultChannel);
}

void CdnServerFileTools::ResetForTests() {
    _cdnServersFile.reset();
    _selector.reset();
}

// ---- URLs

std::string DownloadUtility::_recordPath;
std::string DownloadUtility::_localPath;
std::string DownloadUtility::_cdnServerUrl;
std::string DownloadUtility::_productHttpUrl;
std::function<void()>* DownloadUtility::_quitAction = nullptr;

void DownloadUtility::Init() {
    _localPath = LoadResourceUrlUtils::DefaultBasePath();
    _recordPath = PathTool::Combine(_localPath, M::RecordFile);
    CdnServerFileTools::Instance().Load();
    _SetCdnServer();
}

void DownloadUtility::ChangeServerUrl() {
    CdnServerFileTools::Instance().GetNextServer();
    _SetCdnServer();
}

void DownloadUtility::_SetCdnServer() {
    _SetServerUrl();
    _SetProductUrl();
}

void DownloadUtility::_SetServerUrl() {
    const CdnServer* server = CdnServerFileTools::Instance().GetServer();
    if (!server) {
        Console::LogError(M::ServerUrlFailed);
        return;
    }
    if (server->server_http.empty()) {
        Console::LogError(M::ServerHttpEmpty);
        return;
    }
    _cdnServerUrl = server->server_http;
}

void DownloadUtility::_SetProductUrl() {
    const CdnServer* server = CdnServerFileTools::Instance().GetServer();
    if (!server) {
        Console::LogError(M::ProductUrlFailed);
        return;
    }
    if (server->config_http.empty()) {
        Console::LogError(M::ConfigHttpEmpty);
        return;
    }
    auto& tools = CdnServerFileTools::Instance();
    Console::Log(M::ProductVersionLine, tools.ProductVersion());
    Console::Log(M::ChannelLine, tools.Channel());
    _productHttpUrl = PathTool::Combine(
        server->config_http, Platform::Format(M::UrlSegments, M::Product, tools.ProductVersion(), GetPlatformName(), tools.Channel()));
}

std::string DownloadUtility::GetProductUrl(const std::string& fileName) {
    return PathTool::Normalize(PathTool::Combine(_productHttpUrl, fileName));
}

std::string DownloadUtility::GetResourceUrl(const std::string& fileName) {
    const std::string& version = ConfigFileTools::Instance().GetConfigFile().ResourceVersion;
    return PathTool::Combine(_cdnServerUrl, Platform::Format(M::UrlSegments, M::Resource, version, GetPlatformName(), fileName));
}

std::string DownloadUtility::GetPlatformName() {
    switch (OS::runtimeTarget()) {
        case OS::RuntimeTarget::WindowsEditorAndroid:
        case OS::RuntimeTarget::Android: return "android";
        case OS::RuntimeTarget::WindowsEditoriOS:
        case OS::RuntimeTarget::iOS: return "ios";
        default: return {};
    }
}

std::string DownloadUtility::GetFullPath(const std::string& filename) { return PathTool::Combine(_localPath, filename); }

bool DownloadUtility::IsFileDigestRight(const std::string& filefullname, const std::string& md5) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(filefullname, ec)) return false;
    std::ifstream in(filefullname, std::ios::binary);
    if (!in) return false;
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return md5 == Md5Utilities::GetShortDigest(content);
}

void DownloadUtility::ShowNetError() {
    if (!_quitAction) _quitAction = new std::function<void()>([] { Platform::Application::Quit(); });
    using Client::Launcher::UILocaleConfig;
    Client::Launcher::UIDownload::Instance().ShowMessageBox(UILocaleConfig::NetErrorTitle(), *_quitAction,
                                                            UILocaleConfig::OKButton());
}

void DownloadUtility::SetInternet() {
    LoadResourceUrlUtils::SetLoadFromInternet(Platform::PlayerPrefs::GetInt(DownloadPref, 0) > 0);
}

std::string DownloadUtility::GetTimestamp() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    return std::to_string((ms + 999) / 1000);
}

std::string DownloadUtility::GetShortDigest(const std::string& name) {
    // A name shorter than a digest gives what it has.
    return name.substr(0, std::min<size_t>(name.size(), 4));
}

std::string DownloadUtility::StringCompress(const std::string& needCompress, int maxLength) {
    // A negative limit counts as 0, so the cut never exceeds the text.
    const int limit = std::max(maxLength, 0);
    const int length = static_cast<int>(needCompress.size());
    if (needCompress.empty() || length <= limit) return needCompress;
    const int cutNum = static_cast<int>(std::char_traits<char>::length(M::Cat));
    const int cut = std::max(length - limit, cutNum);
    const int head = std::max((length - cut) / 2, 0);
    const int tailStart = std::min((length + cut) / 2 + 1, length);
    return needCompress.substr(0, static_cast<size_t>(head)) + M::Cat + needCompress.substr(static_cast<size_t>(tailStart));
}

void DownloadUtility::ResetForTests() {
    _recordPath.clear();
    _localPath.clear();
    _cdnServerUrl.clear();
    _productHttpUrl.clear();
}

}  // namespace VantorEngine
